#include "PlatformFixture.h"

#include "RichEdit.h"

#include <QTextCursor>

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
    box->addLines({});

    EXPECT_EQ(box->lines(), (std::vector<std::string>{"30.04.2004", "a", "", "b", "Zajtra"}));
    EXPECT_EQ(box->lineCount(), 5);
    const int indents[] = {0, 10, 10, 10, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(box->lineIndent(i), indents[i]) << "line " << i;
    }
    EXPECT_THROW(box->lineIndent(5), std::out_of_range);
    // Filled from code, the box still shows its first line.
    EXPECT_EQ(box->textCursor().position(), 0);

    box->clearLines();
    EXPECT_EQ(box->lineCount(), 0);
    box->setCaption("x\r\ny");
    EXPECT_EQ(box->lines(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(RichEditTest, TheFontSizeInPointsAlsoWhenTheFormGaveIt) {
    auto* box = new platform::RichEdit(form_.get());
    QFont font = box->font();
    font.setPixelSize(11);
    box->setFont(font);
    EXPECT_NEAR(box->fontPoints(), 11 * 72.0 / box->logicalDpiY(), 1e-9);
    box->setFontPoints(10);
    EXPECT_DOUBLE_EQ(box->fontPoints(), 10.0);

    EXPECT_FALSE(box->hasScrollBars());
    box->setScrollBars(true);
    EXPECT_TRUE(box->hasScrollBars());
}

} // namespace
