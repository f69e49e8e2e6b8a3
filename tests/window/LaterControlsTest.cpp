#include "tests/window/WindowFixture.h"

#include "platform/system/Application.h"
#include "platform/system/MessageBoxes.h"
#include "platform/system/Timer.h"
#include "window/KvetolikOrder.h"
#include "window/ui_KvetolikWhole.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

// The controls that only later modes show are built after the window's first paint; the window
// they make must be the one the whole form description makes at once.

namespace {

class LaterControls : public WindowFixture {
protected:
    // The window as the program starts it: shown, and nothing more.
    TForm1& startShown() {
        form_ = std::make_unique<TForm1>();
        platform::Application::instance().setMainForm(form_.get());
        form_->show();
        return *form_;
    }

    // Turns of the event loop until the window has been painted and has built the rest.
    static bool waitUntilBuilt(TForm1& f) {
        QElapsedTimer waited;
        waited.start();
        while (!f.laterControlsBuilt() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return f.laterControlsBuilt();
    }
};

// A widget by the names of the controls it lies in, as "P10/BBB1"; a control's own parts
// (a list's scroll bar, a box's line) by their class.
std::string pathOf(const QWidget& widget, const QWidget& form) {
    std::string path;
    for (const QWidget* w = &widget; w != nullptr && w != &form; w = w->parentWidget()) {
        const std::string name = w->objectName().isEmpty() || w->objectName().startsWith("qt_")
                                     ? w->metaObject()->className()
                                     : w->objectName().toStdString();
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

// The controls of the form, one over the other from the lowest.
std::vector<std::string> stacking(const QWidget& form) {
    std::vector<std::string> names;
    for (const QObject* child : form.children()) {
        for (const FormPlace& place : formPlaces) {
            if (child->isWidgetType() && child->objectName() == QLatin1String(place.name)) {
                names.push_back(place.name);
            }
        }
    }
    return names;
}

// Where Tab stops, in the order of the focus chain, from the form round to it again.
std::vector<std::string> tabStops(QWidget& form) {
    std::vector<std::string> stops;
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr) {
            stops.push_back(pathOf(*w, form));
        }
    }
    return stops;
}

// What the form description gives a control, and no start or mode changes in a hidden one.
std::string designOf(const QWidget& widget) {
    const QRect g = widget.geometry();
    const QFont font = widget.font();
    const QPalette palette = widget.palette();
    return std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) +
           "x" + std::to_string(g.height()) + " " + font.family().toStdString() + " " +
           std::to_string(font.pixelSize()) + (font.bold() ? " bold" : "") + " text " +
           palette.color(QPalette::WindowText).name().toStdString() + " window " +
           palette.color(QPalette::Window).name().toStdString() + " base " +
           palette.color(QPalette::Base).name().toStdString() +
           (widget.isHidden() ? " hidden" : " shown") + (widget.isEnabled() ? "" : " disabled");
}

TEST_F(LaterControls, TheFirstPaintComesBeforeThemAndTheMasterListAfterIt) {
    writeReminders({reminderLine(30, 4, "Dnes"), reminderLine(1, 5, "Zajtra"),
                    reminderLine(24, 12, "Vianoce")});
    TForm1& f = startShown();
    EXPECT_FALSE(f.laterControlsBuilt());
    EXPECT_EQ(f.ListBox5, nullptr);
    EXPECT_EQ(f.P10, nullptr);
    EXPECT_EQ(f.ListBox1->lineCount(), 1);
    EXPECT_EQ(f.ListBox2->lineCount(), 1);
    // The tick that comes before the first paint, with reminders in view, leaves them to it.
    f.Timer1->tick();
    EXPECT_FALSE(f.laterControlsBuilt());

    ASSERT_TRUE(waitUntilBuilt(f)) << "the window was not painted, or built nothing after it";
    ASSERT_NE(f.ListBox5, nullptr);
    EXPECT_EQ(f.ListBox5->lineCount(), 3);
    EXPECT_EQ(f.ComboBox3->caption(), "2004");
    // The date boxes hold the view date, and the days of its month.
    EXPECT_EQ(f.ComboBox1->lineCount(), 30);
    EXPECT_EQ(f.ComboBox1->caption(), "30");
    EXPECT_TRUE(f.P10->isHidden());
}

// A window that ends before its first paint (a start that fails right after the build) leaves
// nothing behind that a later handler would call.
TEST_F(LaterControls, AWindowThatEndsBeforeBuildingThemLeavesTheHandlersAlone) {
    writeReminders({reminderLine(30, 4, "Dnes")});
    startShown();
    form_.reset();
    bool ran = false;
    platform::runReported([&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(messages_.texts.empty());
}

// A window kept out of sight is never painted; it builds them within a second all the same, and
// with them the master list, which tells an outside change from its own.
TEST_F(LaterControls, AWindowThatIsNotPaintedBuildsThemWithinASecond) {
    writeReminders({reminderLine(30, 4, "Dnes")});
    form_ = std::make_unique<TForm1>();
    platform::Application::instance().setMainForm(form_.get());
    TForm1& f = *form_;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_FALSE(f.laterControlsBuilt());
    ASSERT_TRUE(waitUntilBuilt(f));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.ListBox5->lineCount(), 1);
}

TEST_F(LaterControls, LieAndTakeTheFocusWhereTheWholeFormDescriptionPutsThem) {
    platform::Form whole;
    Ui::TForm1Whole design;
    design.setupUi(&whole);
    whole.applyDesignProperties();

    writeReminders({reminderLine(30, 4, "Dnes")});
    TForm1& f = startShown();
    ASSERT_TRUE(waitUntilBuilt(f));

    EXPECT_EQ(stacking(f), stacking(whole));
    EXPECT_EQ(stacking(f).size(), formPlaces.size());
    EXPECT_EQ(tabStops(f), tabStops(whole));
    for (const FormPlace& place : formPlaces) {
        if (!place.builtLater) {
            continue;
        }
        QWidget* built = f.findChild<QWidget*>(place.name, Qt::FindDirectChildrenOnly);
        QWidget* designed = whole.findChild<QWidget*>(place.name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(built, nullptr) << place.name;
        ASSERT_NE(designed, nullptr) << place.name;
        QList<QWidget*> builtParts = built->findChildren<QWidget*>();
        QList<QWidget*> designedParts = designed->findChildren<QWidget*>();
        builtParts.prepend(built);
        designedParts.prepend(designed);
        ASSERT_EQ(builtParts.size(), designedParts.size()) << place.name;
        for (qsizetype i = 0; i < builtParts.size(); ++i) {
            EXPECT_EQ(pathOf(*builtParts[i], f), pathOf(*designedParts[i], whole));
            EXPECT_EQ(designOf(*builtParts[i]), designOf(*designedParts[i]))
                << pathOf(*builtParts[i], f);
        }
    }
}

// Whatever comes before the first paint and needs them builds them first: a command, a mouse
// move over the banner, a tick with nothing in view (the exit panel shows at once).
TEST_F(LaterControls, WhatNeedsThemBeforeTheFirstPaintBuildsThem) {
    struct Case {
        const char* name;
        std::vector<std::string> reminders;
        std::function<void(TForm1&)> act;
        std::function<bool(TForm1&)> done;
    };
    const std::vector<Case> cases{
        {"a command",
         {reminderLine(30, 4, "Dnes")},
         [](TForm1& f) { platform::runReported([&f] { f.BB14Click(); }); },
         [](TForm1& f) { return f.Edit2->isVisible(); }},
        {"a mouse move over the banner",
         {reminderLine(30, 4, "Dnes")},
         [](TForm1& f) { QTest::mouseMove(f.Label2, QPoint(5, 5)); },
         [](TForm1& f) { return f.Panel1->isHidden() && f.BB1->isVisible(); }},
        {"a tick with nothing in view",
         {reminderLine(24, 12, "Vianoce")},
         [](TForm1& f) { f.Timer1->tick(); },
         [](TForm1& f) { return f.P10->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeReminders(c.reminders);
        TForm1& f = startShown();
        ASSERT_FALSE(f.laterControlsBuilt());
        c.act(f);
        ASSERT_TRUE(f.laterControlsBuilt());
        EXPECT_EQ(f.ListBox5->lineCount(), 1);
        EXPECT_TRUE(c.done(f));
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

} // namespace
