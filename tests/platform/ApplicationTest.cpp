#include "PlatformFixture.h"

#include "Application.h"
#include "Button.h"
#include "Text.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QTest>

namespace {

class ApplicationTest : public PlatformFixture {
protected:
    ApplicationTest() {
        application_.setMainForm(form_.get());
        form_->setCaption(w("Kvetolík v. 1.4w"));
    }
    ~ApplicationTest() override {
        application_.onMinimize = {};
        application_.setMainForm(nullptr);
        application_.setTitle("");
    }

    platform::Application& application_ = platform::Application::instance();
};

} // namespace

TEST_F(ApplicationTest, TheTitleIsTheIconTextAndTheCaptionStays) {
    application_.setTitle(w("Dnes: Ján, meniny"));
    EXPECT_EQ(utf8(application_.title()), "Dnes: Ján, meniny");
    EXPECT_EQ(form_->windowIconText(), QString::fromUtf8("Dnes: Ján, meniny"));
    EXPECT_EQ(utf8(form_->caption()), "Kvetolík v. 1.4w");

    // A window that becomes the main one takes the title that is already set.
    platform::Form other;
    application_.setMainForm(&other);
    EXPECT_EQ(other.windowIconText(), QString::fromUtf8("Dnes: Ján, meniny"));
}

TEST_F(ApplicationTest, MinimisingRunsTheMinimiseEventAndRestoreBringsTheWindowBack) {
    int minimised = 0;
    application_.onMinimize = [&] { ++minimised; };
    showForm();
    application_.minimize();
    EXPECT_TRUE(form_->isMinimized());
    QCoreApplication::processEvents();
    EXPECT_EQ(minimised, 1);
    application_.restore();
    EXPECT_FALSE(form_->isMinimized());
    EXPECT_TRUE(form_->isVisible());

    // Only the main window stands for the application.
    platform::Form other;
    other.show();
    other.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(minimised, 1);
}

TEST_F(ApplicationTest, AMinimiseHandlerThatHidesTheWindowLeavesItHidden) {
    int hides = 0;
    form_->onHide = [&] { ++hides; };
    application_.onMinimize = [&] { form_->hide(); };
    showForm();
    form_->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(hides, 1);
}

TEST_F(ApplicationTest, TheMainWindowGoneLeavesNoDanglingWindow) {
    form_.reset();
    EXPECT_EQ(application_.mainForm(), nullptr);
    application_.setTitle("x"); // reaches no window
    application_.restore();
}

TEST_F(ApplicationTest, TheFontFamiliesOfTheDesignHaveFallbacks) {
    struct Case {
        const char* asked;
        const char* expected;
    };
    for (const Case& c :
         {Case{"Courier New CE", "Liberation Mono"}, Case{"Times New Roman CE", "Liberation Serif"},
          Case{"Arial", "Liberation Sans"}, Case{"MS Sans Serif", "Liberation Sans"},
          Case{"Tahoma", "DejaVu Sans"}}) {
        QFont font(c.asked);
        font.setPixelSize(12);
        EXPECT_EQ(QFontInfo(font).family(), c.expected) << c.asked;
    }
}

namespace {

class FormTest : public PlatformFixture {};

} // namespace

TEST_F(FormTest, AFixedWindowWithMinimiseButNoMaximise) {
    form_->setClientSize(686, 295);
    EXPECT_EQ(form_->minimumSize(), QSize(686, 295));
    EXPECT_EQ(form_->maximumSize(), QSize(686, 295));
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(FormTest, StayOnTopChangesTheStyleInPlaceWithoutAHide) {
    int hides = 0;
    form_->onHide = [&] { ++hides; };
    form_->move(30, 40);
    showForm();
    const QPoint position = form_->pos();
    for (bool on : {true, false, true}) {
        form_->setStayOnTop(on);
        EXPECT_EQ(form_->stayOnTop(), on);
        EXPECT_TRUE(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on);
        EXPECT_TRUE(form_->isVisible());
        EXPECT_EQ(form_->pos(), position);
        EXPECT_FALSE(form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
    EXPECT_EQ(hides, 0);

    // A hidden window stays hidden.
    form_->hide();
    EXPECT_EQ(hides, 1);
    form_->setStayOnTop(false);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(FormTest, ControlsOfAWindowNotShownYetAreShownAndPressable) {
    auto* shown = new platform::Button(form_.get());
    auto* hidden = new platform::Button(form_.get());
    hidden->hide();
    EXPECT_TRUE(shown->shown());
    EXPECT_TRUE(shown->canBePressed());
    EXPECT_FALSE(hidden->shown());
    EXPECT_FALSE(hidden->canBePressed());
}
