#include "tests/platform/PlatformFixture.h"

#include "data/Text.h"
#include "platform/base/QtText.h"
#include "platform/controls/Button.h"
#include "platform/startup/FontConfigWarmUp.h"
#include "platform/system/Application.h"
#include "tests/support/PeakMemory.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <vector>

#include <memory>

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

namespace {

struct FontCase {
    const char* asked;
    const char* expected;
};

constexpr FontCase designFonts[] = {
    {"Courier New CE", "Liberation Mono"},
    {"Times New Roman CE", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
};

QString familyFound(const FontCase& c) {
    QFont font(c.asked);
    font.setPixelSize(12);
    return QFontInfo(font).family();
}

} // namespace

TEST_F(ApplicationTest, TheFontFamiliesOfTheDesignHaveFallbacks) {
    for (const FontCase& c : designFonts) {
        EXPECT_EQ(familyFound(c), c.expected) << c.asked;
    }
}

namespace {

QImage drawn(const QFont& font, const QString& text, QSize size = {400, 240}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::TextWrapAnywhere, text);
    return image;
}

// The characters of text that come out otherwise in one font than in the other, each drawn
// alone, and the whole text where it differs only in how its characters meet.
std::string drawnOtherwise(const QFont& font, const QFont& other, const QString& text) {
    QString otherwise;
    for (const QChar character : text) {
        if (drawn(font, character, {40, 40}) != drawn(other, character, {40, 40})) {
            otherwise += character;
        }
    }
    if (otherwise.isEmpty() && drawn(font, text) != drawn(other, text)) {
        otherwise = text;
    }
    return otherwise.toStdString();
}

// The pixel sizes of the form and its controls.
constexpr int designPixels[] = {9, 11, 12, 13, 15, 16, 19};

} // namespace

// The window asks for the installed substitute of a missing design family by its own name.
// Every text a control shows is Windows-1250, read from the file, typed into the edits, which
// refuse anything else, or the window's own captions: each of its characters, and a caption in
// which they meet as in the window, must come out as through the substitution.
TEST_F(ApplicationTest, AFontWithItsInstalledFamilyDrawsEveryWindows1250CharacterAsTheDesignFont) {
    const QString everyCharacter = platform::toQString(allBytesButNul());
    const QString captions = QString::fromUtf8(
        "Vždy navrchu  Min. do tray  &Vymaž!  Štvrtok  Nedeľa  Ďalšie úlohy na pozajtra: "
        "„Ľúbostný“ ťah – päť kôz…  Ŕ ĺ Ĺ ŕ ô Ô ä Ä ň Ň ť Ť ď Ď");
    for (const FontCase& c : designFonts) {
        for (const int pixels : designPixels) {
            for (const bool bold : {false, true}) {
                QFont design(c.asked);
                design.setPixelSize(pixels);
                design.setBold(bold);
                const QFont installed = platform::Application::withInstalledFamily(design);
                EXPECT_EQ(installed.family(), c.expected) << c.asked;
                for (const QString& text : {everyCharacter, captions}) {
                    EXPECT_EQ(drawnOtherwise(installed, design, text), "")
                        << c.asked << ' ' << pixels << (bold ? " bold" : "");
                }
            }
        }
    }
}

// A letter the face lacks comes from the installed substitute after it, as through the
// substitution: that is what the substitutes after the first one stay in the request for.
TEST_F(ApplicationTest, ALetterTheFaceLacksComesFromTheInstalledSubstituteAfterIt) {
    const QString lacked = QString::fromUtf8("⁰ℏ↖↵⇐");
    const char* const family = "Missing Face With Installed Substitutes";
    QFont::insertSubstitutions(family, {"Liberation Serif", "No Such Face", "DejaVu Sans"});
    for (const int pixels : designPixels) {
        for (const bool bold : {false, true}) {
            QFont design(family);
            design.setPixelSize(pixels);
            design.setBold(bold);
            const QFont installed = platform::Application::withInstalledFamily(design);
            EXPECT_EQ(installed.families().join(", "), "Liberation Serif, dejavu sans");
            EXPECT_EQ(drawnOtherwise(installed, design, lacked), "")
                << pixels << (bold ? " bold" : "");
        }
    }
    QFont::removeSubstitutions(family);
}

TEST_F(ApplicationTest, AFamilyIsReplacedOnlyByAnInstalledSubstitute) {
    struct Case {
        const char* family;
        QStringList substitutes;
        QStringList asked;
    };
    const Case cases[] = {
        // A user who has the design's own face keeps it.
        {"DejaVu Serif", {"Liberation Serif"}, {"DejaVu Serif"}},
        // Where nothing is installed, Qt's own matching decides.
        {"No Such Face", {"Nor This One"}, {"No Such Face"}},
        // The first installed substitute, as the font database spells it, and the installed ones
        // after it.
        {"Another Missing Face",
         {"Nor This One", "liberation serif", "DejaVu Serif"},
         {"Liberation Serif", "dejavu serif"}},
        // The missing ones after it are left out, wherever they stand.
        {"Missing With Missing Substitutes",
         {"Liberation Mono", "Nor This One"},
         {"Liberation Mono"}},
        {"Missing Between",
         {"Nor This One", "Liberation Mono", "Nor That One", "DejaVu Sans Mono"},
         {"Liberation Mono", "dejavu sans mono"}},
        // A family without substitutes stays, whether it is installed or not.
        {"Liberation Mono", {}, {"Liberation Mono"}},
        {"Missing Without Substitutes", {}, {"Missing Without Substitutes"}},
    };
    for (const Case& c : cases) {
        QFont::insertSubstitutions(c.family, c.substitutes);
        const QFont font = platform::Application::withInstalledFamily(QFont(c.family));
        EXPECT_EQ(font.families().join(", "), c.asked.join(", ")) << c.family;
        QFont::removeSubstitutions(c.family);
    }
}

// The start reads the font configuration on a thread of its own while the GUI thread goes on:
// a font asked for before that read ends, and one asked for after it, are found as without it.
TEST(FontConfigWarmUpTest, FontsAreFoundWhileAndAfterTheConfigurationIsRead) {
    platform::FontConfigWarmUp warmUp;
    EXPECT_EQ(familyFound(designFonts[0]), designFonts[0].expected);
    warmUp.wait();
    for (const FontCase& c : designFonts) {
        EXPECT_EQ(familyFound(c), c.expected) << c.asked;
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

TEST_F(ApplicationTest, QtsOwnTextsSpeakSlovak) {
    ASSERT_TRUE(platform::Application::installQtTranslations());
    EXPECT_TRUE(platform::Application::installQtTranslations()); // again, for a new application

    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("Án&o"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8("&Nie"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Zrušiť"));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_TRUE(menu->actions().first()->text().startsWith(QString::fromUtf8("&Späť")));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QString::fromUtf8("Tlačiť"));
    EXPECT_EQ(QCoreApplication::translate("QPageSetupWidget", "Portrait"),
              QString::fromUtf8("Na výšku"));

    QCommandLineParser parser;
    parser.addHelpOption();
    EXPECT_TRUE(parser.helpText().startsWith(QString::fromUtf8("Použitie: ")));
    EXPECT_TRUE(parser.helpText().contains(QString::fromUtf8("Zobrazí pomoc")));
    EXPECT_FALSE(parser.parse({"kvetolik", "--nic"}));
    EXPECT_EQ(parser.errorText(), QString::fromUtf8("Neznáma voľba „nic“."));
    // What neither the catalogue nor the program knows stays as Qt wrote it.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "no such text"), "no such text");
}

TEST(LargeBuffers, GoBackToTheSystemWhenFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back itself";
#endif
    platform::Application::returnLargeBuffers();
    const PeakMemory memory;
    // Each freed before the next, as a start-up reads the file, makes the keys and rebuilds.
    constexpr std::size_t size = 16u << 20;
    for (int round = 0; round < 3; ++round) {
        std::vector<char> buffer(size);
        volatile char* bytes = buffer.data();
        for (std::size_t at = 0; at < size; at += 4096) {
            bytes[at] = static_cast<char>(round + 1);
        }
    }
    EXPECT_GE(memory.growthInMegabytes(), 15); // the buffers were there
    EXPECT_LT(memory.residentGrowthInMegabytes(), 4);
}
