/*
 * Checks the rich edit control through its own interface and, where the look matters, through the
 * QTextEdit it creates inside itself. Lines, indents and the caption are tested first, then font
 * sizes and scroll bars. The last test sets everything before the inner box exists and then
 * triggers its creation in three ways, expecting the same settings each time.
 */
#include "tests/platform/PlatformFixture.h"

#include "platform/controls/Color.h"
#include "platform/controls/RichEdit.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

#include <string>
#include <vector>

namespace {

class RichEditTest : public PlatformFixture {};

TEST_F(RichEditTest, EachLineKeepsTheIndentItWasAddedWith) {
    auto* box = new platform::RichEdit(form_.get());
    box->addLine("30.04.2004");
    box->setFirstLineIndent(10);
    box->addLines({"a", "", "b"});
    box->setFirstLineIndent(0);
    box->addLine("Zajtra");
    // An empty list adds no line, unlike the empty string above, which counts as one; hence five
    // lines in all.
    box->addLines({});

    EXPECT_EQ(box->lines(), (std::vector<std::string>{"30.04.2004", "a", "", "b", "Zajtra"}));
    EXPECT_EQ(box->lineCount(), 5);
    // A new indent applies to later lines only: 10 is set after the first line and taken back
    // before the last.
    const int indents[] = {0, 10, 10, 10, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(box->lineIndent(i), indents[i]) << "line " << i;
    }
    EXPECT_THROW(box->lineIndent(5), std::out_of_range);
    // Filled from code, the box still shows its first line.
    EXPECT_EQ(box->textCursor().position(), 0);

    box->clearLines();
    EXPECT_EQ(box->lineCount(), 0);
    // The pair \r\n is one line break, so this makes two lines without an empty one between them.
    box->setCaption("x\r\ny");
    EXPECT_EQ(box->lines(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(RichEditTest, TheFontSizeInPointsAlsoWhenTheFormGaveIt) {
    auto* box = new platform::RichEdit(form_.get());
    QFont font = box->font();
    font.setPixelSize(11);
    box->setFont(font);
    // A point is 1/72 inch, so at 96 dots per inch 11 pixels are 8.25 points.
    EXPECT_NEAR(box->fontPoints(), 11 * 72.0 / box->logicalDpiY(), 1e-9);
    box->setFontPoints(10);
    EXPECT_DOUBLE_EQ(box->fontPoints(), 10.0);

    EXPECT_FALSE(box->hasScrollBars());
    box->setScrollBars(true);
    EXPECT_TRUE(box->hasScrollBars());
}

// The text box inside is made when the first line comes or the box is shown, and then takes
// the font, colours and scroll bars the control was given before.
TEST_F(RichEditTest, TheTextBoxMadeOnFirstUseHasWhatTheControlWasGiven) {
    struct Case {
        const char* name;
        std::function<void(platform::RichEdit&)> firstUse;
        int lines;
    };
    const std::vector<Case> cases = {
        {"a line", [](platform::RichEdit& box) { box.addLine("Dnes"); }, 1},
        {"the caption", [](platform::RichEdit& box) { box.setCaption("a\r\nb"); }, 2},
        {"showing it", [](platform::RichEdit& box) { box.show(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = new platform::RichEdit(form_.get());
        box->setGeometry(0, 0, 300, 120);
        // Hidden explicitly, the box stays hidden when showForm shows its parent; otherwise that
        // would already count as its first use.
        box->hide();
        QFont font("Courier New CE");
        font.setPixelSize(11);
        box->setFont(font);
        box->setFontColor(platform::colors::white);
        box->setBackgroundColor(0x00366C);
        box->setScrollBars(true);
        showForm();
        EXPECT_EQ(box->findChild<QTextEdit*>(), nullptr);
        EXPECT_EQ(box->lineCount(), 0);
        EXPECT_TRUE(box->lines().empty());
        box->clearLines();

        c.firstUse(*box);
        const auto* text = box->findChild<QTextEdit*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(box->lineCount(), c.lines);
        EXPECT_EQ(text->font().pixelSize(), 11);
        EXPECT_EQ(text->document()->defaultFont().pixelSize(), 11);
        // The colour number reads red, green, blue from the high byte down; with red and blue
        // swapped, red would be 0x6C.
        EXPECT_EQ(text->palette().color(QPalette::Base), QColor(0x00, 0x36, 0x6C));
        EXPECT_EQ(text->palette().color(QPalette::Text), QColor(Qt::white));
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(text->lineWrapMode(), QTextEdit::NoWrap);
        box->show();
        EXPECT_EQ(text->geometry(), box->rect());
        // The form is shared by all the cases, so each box is removed before the next is made.
        delete box;
    }
}

} // namespace
