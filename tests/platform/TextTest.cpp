/*
 * Checks that text keeps its bytes through the conversion between Windows-1250 and QString, and
 * through the controls that store it. The first group calls the conversion functions directly,
 * both ways, and with characters that have no byte. The second hands byte strings to controls made
 * on the fixture's form and reads them back through the matching getter, so a control that trims,
 * converts or interprets its text on one way only is caught.
 */
#include "tests/platform/PlatformFixture.h"

#include "data/Text.h"
#include "platform/base/QtText.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RichEdit.h"

#include <functional>

using platform::fitsWindows1250;
using platform::fromQString;
using platform::toQString;

TEST(QtTextTest, EveryByteSurvivesTheRoundTrip) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    // One byte gives one UTF-16 unit, so the length must be 256. The first byte is NUL, so the
    // conversion has to go by the string's length and not stop at a terminator.
    const QString text = toQString(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(fromQString(text), bytes);
    EXPECT_TRUE(fitsWindows1250(text));
}

TEST(QtTextTest, SlovakLettersBecomeTheirUnicodeCharacters) {
    EXPECT_EQ(toQString(text::fromUtf8("Žiadny záznam. Ďakujem, ľúbim ťa")),
              QString::fromUtf8("Žiadny záznam. Ďakujem, ľúbim ťa"));
    // The bytes the code page leaves undefined stay the C1 controls of the same number.
    EXPECT_EQ(toQString("\x81\x98"), QString::fromUtf16(u"\u0081\u0098"));
}

TEST(QtTextTest, CharactersWithoutAWindows1250FormBecomeQuestionMarks) {
    // Six UTF-16 units go in and five bytes come out: the first and last letters keep their bytes,
    // and the three characters between them give one mark each.
    const QString text = QString::fromUtf8("a中ø😀ž");
    EXPECT_FALSE(fitsWindows1250(text));
    // One mark per character, also for the one that takes two UTF-16 units.
    EXPECT_EQ(fromQString(text), text::fromUtf8("a???ž"));
}

class LosslessTextTest : public PlatformFixture {};

TEST_F(LosslessTextTest, EveryByteButNulPassesThroughEachKindOfControl) {
    const std::string bytes = allBytesButNul();
    auto* list = new platform::ListBox(form_.get());
    auto* combo = new platform::ComboBox(form_.get());
    struct Case {
        const char* control;
        std::function<void(const std::string&)> set;
        std::function<std::string()> get;
    };
    const std::vector<Case> cases = {
        {"list line", [&](const std::string& s) { list->addLine(s); },
         [&] { return list->line(0); }},
        {"combo line", [&](const std::string& s) { combo->addLine(s); },
         [&] { return combo->line(0); }},
        {"combo text", [&](const std::string& s) { combo->setCaption(s); },
         [&] { return combo->caption(); }},
    };
    for (const Case& c : cases) {
        c.set(bytes);
        EXPECT_EQ(c.get(), bytes) << c.control;
    }

    // Reached through the base class, so one loop covers them all. Qt reads an ampersand in a
    // button's text as a shortcut marker; caption() must still return the text exactly as it was
    // set.
    std::vector<std::pair<const char*, platform::Control*>> captioned = {
        {"panel", new platform::Panel(form_.get())},
        {"label", new platform::Label(form_.get())},
        {"button", new platform::Button(form_.get())},
        {"check box", new platform::CheckBox(form_.get())},
        {"edit", new platform::Edit(form_.get())},
    };
    for (auto& [name, control] : captioned) {
        control->setCaption(bytes);
        EXPECT_EQ(control->caption(), bytes) << name;
        control->setHint(bytes);
        EXPECT_EQ(control->hint(), bytes) << name;
    }
}

TEST_F(LosslessTextTest, TheRichTextBoxKeepsEveryByteOfItsLines) {
    auto* box = new platform::RichEdit(form_.get());
    // Within a line every byte but the two that end lines.
    std::string line;
    for (char c : allBytesButNul()) {
        if (c != '\n' && c != '\r') {
            line += c;
        }
    }
    box->addLine(line);
    box->addLine("");
    // Markup must stay plain characters: taken as HTML, the tags would vanish from what is read
    // back.
    box->addLine("<b>not bold</b>");
    EXPECT_EQ(box->lines(), (std::vector<std::string>{line, "", "<b>not bold</b>"}));
    // Line ends stand between lines and not after the last: three lines give two CR LF pairs,
    // which meet where the empty line is.
    EXPECT_EQ(box->caption(), line + "\r\n\r\n<b>not bold</b>");
    box->clearLines();
    EXPECT_TRUE(box->lines().empty());
    // One empty line is not the same as no lines, though neither holds a character.
    box->addLine("");
    EXPECT_EQ(box->lines(), std::vector<std::string>{""});
}
