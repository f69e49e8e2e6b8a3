/*
 * Checks how values stored as dynamic properties turn into the look and behaviour of the controls.
 * The tests follow one order: make controls on the form, set geometry and properties, call
 * applyDesignProperties() on the form, then read the results through the controls and through Qt.
 * That one call serves the whole tree, down to a label on a panel. Some tests go on to change
 * captions, fonts, sizes or the glyph's file, because labels, accessible names and icons have to
 * follow later changes too.
 */
#include "tests/platform/PlatformFixture.h"

#include "data/Text.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckListBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"
#include "tests/support/TempWorkDir.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <filesystem>

namespace {

// What the form description gives every control besides Qt's own properties, set as uic sets
// dynamic properties.
class DesignPropertiesTest : public PlatformFixture {
protected:
    DesignPropertiesTest() {
        // A plain red square, so that one pixel from the middle of a drawn picture tells whether
        // this file was drawn.
        dir_.write("glyph.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                "<rect width='10' height='10' fill='#ff0000'/></svg>");
        glyphPath_ = (dir_.path() / "glyph.svg").string();
    }

    TempWorkDir dir_;
    std::string glyphPath_;
};

QColor rgb(int red, int green, int blue) {
    return QColor::fromRgb(red, green, blue);
}

} // namespace

TEST_F(DesignPropertiesTest, FontsColoursAndTheListsOrder) {
    form_->setFont(QFont("MS Sans Serif"));
    // Set before the controls are made, because the label below is checked for this size before
    // the properties are applied.
    form_->setProperty("fontPixels", 9);
    auto* list = new platform::ListBox(form_.get());
    list->setFont(QFont("Courier New CE"));
    list->setProperty("fontPixels", 12);
    list->setProperty("fontColor", rgb(255, 255, 0));
    list->setProperty("backgroundColor", rgb(0, 0, 0));
    list->setProperty("sorted", true);
    list->setProperty("itemHeight", 15);
    auto* panel = new platform::Panel(form_.get());
    panel->setProperty("bevel", QStringLiteral("lowered"));
    panel->setProperty("fontColor", rgb(0x80, 0x80, 0xFF));
    auto* caption = new platform::Panel(form_.get());
    caption->setProperty("bevel", QStringLiteral("none"));
    auto* label = new platform::Label(panel);
    // Made in the window's size as the description gives it, not in the default size first.
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(), 9);

    // The form's call reaches its children and, through the panel, the label as well.
    form_->applyDesignProperties();

    EXPECT_EQ(QFontInfo(list->font()).pixelSize(), 12);
    // The font asked for is not the one drawn with: the name from the description ends up as
    // Liberation Mono. QFontInfo tells the font really used, while QFont would repeat the request.
    EXPECT_EQ(QFontInfo(list->font()).family(), "Liberation Mono");
    EXPECT_EQ(QFontInfo(panel->font()).pixelSize(), 9); // the window's size where none is given
    // Colours are read back as 0xRRGGBB, so red and green at 255 with no blue give 0xFFFF00.
    EXPECT_EQ(list->fontColor(), 0xFFFF00u);
    EXPECT_EQ(list->palette().color(QPalette::Text), rgb(255, 255, 0));
    EXPECT_EQ(list->backgroundColor(), 0x000000u);
    // A list view paints its rows on the viewport, so the background has to arrive in that palette
    // too.
    EXPECT_EQ(list->viewport()->palette().color(QPalette::Base), rgb(0, 0, 0));
    EXPECT_TRUE(list->sorted());
    EXPECT_EQ(list->itemHeight(), 15);
    EXPECT_EQ(panel->bevel(), platform::Panel::Bevel::lowered);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(caption->bevel(), platform::Panel::Bevel::none);
    EXPECT_EQ(caption->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label->fontColor(), 0x8080FFu); // a child without its own colour takes its parent's

    // Added in the wrong order on purpose: the sorted property has to work for lines that come
    // after it was applied.
    list->addLine("b");
    list->addLine("a");
    EXPECT_EQ(list->lines(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DesignPropertiesTest, ButtonRolesAndPictures) {
    auto* button = new platform::Button(form_.get());
    // The icon's side comes out as the smaller side of the button less 8: 44 gives 36 here, and
    // after the resize below 41 gives 33.
    button->setGeometry(0, 0, 92, 44);
    button->setProperty("defaultRole", true);
    button->setProperty("cancelRole", true);
    button->setProperty("glyph", QString::fromStdString(glyphPath_));
    auto* captioned = new platform::Button(form_.get());
    captioned->setGeometry(0, 50, 78, 44);
    captioned->setText(QString::fromUtf8("&Vymaž!"));
    captioned->setProperty("glyph", QString::fromStdString(glyphPath_));
    auto* image = new platform::Image(form_.get());
    image->setGeometry(100, 0, 33, 33);
    image->setProperty("picture", QString::fromStdString(glyphPath_));

    form_->applyDesignProperties();

    EXPECT_TRUE(button->defaultRole());
    EXPECT_TRUE(button->cancelRole());
    EXPECT_FALSE(captioned->defaultRole());
    ASSERT_FALSE(button->icon().isNull());
    // The glyph fills the button but its frame; beside a caption it stays small.
    EXPECT_EQ(button->iconSize(), QSize(36, 36));
    EXPECT_LE(captioned->iconSize().height(), 16);
    // Qt holds back the resize event of a widget that is not visible, so the form is shown before
    // the button is resized.
    showForm();
    button->resize(44, 41);
    EXPECT_EQ(button->iconSize(), QSize(33, 33));

    EXPECT_EQ(image->picture(), glyphPath_);
    ASSERT_FALSE(image->icon().isNull());
    // The file is 10 by 10, and the picture is drawn at the control's 33 by 33. The pixel at (16,
    // 16) is its centre.
    const QImage drawn = image->pixmap().toImage();
    EXPECT_EQ(drawn.size(), QSize(33, 33));
    EXPECT_EQ(drawn.pixelColor(16, 16), rgb(255, 0, 0));
}

TEST_F(DesignPropertiesTest, TheHintOrElseTheCaptionNamesTheControlForAScreenReader) {
    auto* exit = new platform::Button(form_.get());
    // The controls cover the cases in turn: a hint alone, a caption alone, both together, a
    // panel's caption, and an edit, whose text must not become a name.
    exit->setToolTip(QString::fromUtf8("Koniec"));
    auto* yes = new platform::Button(form_.get());
    yes->setText(QString::fromUtf8("Án&o"));
    auto* month = new platform::Button(form_.get());
    month->setText(QStringLiteral("&M"));
    month->setToolTip(QStringLiteral("Zobraz mesiac"));
    auto* panel = new platform::Panel(form_.get());
    panel->setText(QStringLiteral("Rok"));
    auto* edit = new platform::Edit(form_.get());
    edit->setText(QStringLiteral("typed text"));

    form_->applyDesignProperties();

    EXPECT_EQ(exit->accessibleName(), QString::fromUtf8("Koniec"));
    // The ampersand marks the shortcut letter and is not part of the name: "Án&o" is read as
    // "Áno".
    EXPECT_EQ(yes->accessibleName(), QString::fromUtf8("Áno"));
    // With both present the hint wins, so the bare letter of the caption is not what gets read
    // out.
    EXPECT_EQ(month->accessibleName(), QStringLiteral("Zobraz mesiac"));
    EXPECT_EQ(panel->accessibleName(), QStringLiteral("Rok"));
    // its text is its value, not its name
    EXPECT_EQ(edit->lineEdit()->accessibleName(), QString());

    // Later hints and captions rename the control.
    exit->setHint(w("Späť"));
    EXPECT_EQ(exit->accessibleName(), QString::fromUtf8("Späť"));
    panel->setCaption(w("Mesiac"));
    EXPECT_EQ(panel->accessibleName(), QStringLiteral("Mesiac"));
}

TEST_F(DesignPropertiesTest, ALabelGrowsToHoldItsCaptionAndNeverShrinks) {
    auto* tight = new platform::Label(form_.get());
    tight->setGeometry(592, 128, 72, 16);
    tight->setFont(QFont("Times New Roman CE"));
    tight->setProperty("fontPixels", 15);
    tight->setText(QStringLiteral("Min. do tray"));
    auto* roomy = new platform::Label(form_.get());
    roomy->setGeometry(8, 6, 281, 20);
    roomy->setText(QStringLiteral("OK"));

    form_->applyDesignProperties();

    // Measured in the font as it is after the properties were applied, with its 15 pixels. The
    // metrics are fractions, so a label sized in whole pixels has to be rounded up to hold them.
    const QFontMetricsF metrics(tight->font());
    // The label grows to the right and downwards; its top left corner stays.
    EXPECT_EQ(tight->pos(), QPoint(592, 128));
    EXPECT_GE(tight->width(), metrics.horizontalAdvance(tight->text()));
    EXPECT_GE(tight->height(), metrics.height());
    EXPECT_EQ(roomy->geometry(), QRect(8, 6, 281, 20));

    const QSize before = tight->size();
    tight->setCaption(w("Min. do tray, vždy"));
    EXPECT_GT(tight->width(), before.width());
    // A single letter needs far less room than the label had at first, yet the width gained for
    // the longer caption stays.
    tight->setCaption("M");
    EXPECT_GT(tight->width(), before.width());

    // Once it has its design values, a larger font makes it grow as well.
    QFont larger = tight->font();
    larger.setPixelSize(30);
    tight->setFont(larger);
    EXPECT_GE(tight->height(), QFontMetricsF(larger).height());
    EXPECT_GE(tight->width(), QFontMetricsF(larger).horizontalAdvance(tight->text()));
}

// Out of view, a label is measured when it comes into view, in every font it had meanwhile:
// it takes the same room as a label in view, which is measured at once.
TEST_F(DesignPropertiesTest, ALabelOnAHiddenPanelTakesTheRoomOfALabelInView) {
    // Builds the same panel and label twice, so that visibility is the one difference. The label
    // starts at 20 by 10, too small for its caption, and so has to grow in both.
    const auto labelOn = [&](bool panelHidden) {
        auto* panel = new platform::Panel(form_.get());
        panel->setGeometry(0, 0, 300, 100);
        panel->setFont(QFont("Times New Roman CE"));
        panel->setProperty("fontPixels", 16);
        // Hiding the panel explicitly keeps it hidden when the form is shown; otherwise it would
        // come into view with the form.
        panel->setVisible(!panelHidden);
        auto* label = new platform::Label(panel);
        label->setGeometry(8, 6, 20, 10);
        label->setProperty("fontPixels", 11);
        label->setText(QStringLiteral("Žiadne záznamy"));
        return std::pair{panel, label};
    };
    const auto [shownPanel, inView] = labelOn(false);
    const auto [hiddenPanel, outOfView] = labelOn(true);
    form_->applyDesignProperties();
    showForm();
    hiddenPanel->show();
    // Geometry is relative to the panel, so the two labels can be compared directly.
    EXPECT_EQ(outOfView->geometry(), inView->geometry());
    // On the way to its own font it had its panel's, and keeps the room that one took.
    EXPECT_GE(inView->height(), QFontMetricsF(shownPanel->font()).height());
    EXPECT_GE(inView->width(), QFontMetricsF(inView->font()).horizontalAdvance(inView->text()));

    // A font changed while the panel is hidden again is measured when it comes back.
    hiddenPanel->hide();
    QFont larger = outOfView->font();
    larger.setPixelSize(30);
    // The font changes while nothing can be seen. The checks come after the panel is shown again,
    // which is when the label has to catch up.
    outOfView->setFont(larger);
    hiddenPanel->show();
    EXPECT_GE(outOfView->width(), QFontMetricsF(larger).horizontalAdvance(outOfView->text()));
    EXPECT_GE(outOfView->height(), QFontMetricsF(larger).height());
}

TEST_F(DesignPropertiesTest, AGlyphIsReadWhenFirstDrawnAndDrawsAsTheIconOfItsFile) {
    auto* button = new platform::Button(form_.get());
    button->setGeometry(0, 0, 44, 41);
    button->setProperty("glyph", QString::fromStdString(glyphPath_));
    form_->applyDesignProperties();
    // The button has an icon, and below a size for it, before anything was drawn from the file.
    ASSERT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->iconSize(), QSize(33, 33));

    // The file changes before the glyph is first drawn: what is drawn is the new picture, a
    // wide blue ellipse whose edges are smoothed.
    dir_.write("glyph.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
                            "<ellipse cx='15' cy='10' rx='14' ry='9' fill='#0000ff'/></svg>");
    // A plain icon of the same file serves as the measure. It is made after the file was replaced,
    // so it knows the new picture only.
    const QIcon read(QString::fromStdString(glyphPath_));
    const QIcon& glyph = button->icon();
    struct Case {
        QSize size;
        qreal scale;
        QIcon::Mode mode;
    };
    // Sizes, scales and modes are mixed because each changes the pixels: 16 by 16 at 1.5 asks for
    // 24 by 24 device pixels, the disabled and selected modes are tinted by the style, and 7 by 40
    // is far from the picture's shape of 30 by 20.
    for (const Case& c : {Case{{33, 33}, 1.0, QIcon::Normal}, Case{{33, 33}, 1.0, QIcon::Disabled},
                          Case{{16, 16}, 1.5, QIcon::Normal}, Case{{33, 33}, 2.0, QIcon::Active},
                          Case{{7, 40}, 1.25, QIcon::Selected}}) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " at "
                                        << c.scale << ", mode " << c.mode);
        const QPixmap expected = read.pixmap(c.size, c.scale, c.mode);
        const QPixmap drawn = glyph.pixmap(c.size, c.scale, c.mode);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(drawn.size(), expected.size());
        EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio());
        // Images of different formats do not compare equal even when they look the same, so both
        // are brought to one format first.
        EXPECT_EQ(drawn.toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_EQ(glyph.actualSize(QSize(33, 33)), read.actualSize(QSize(33, 33)));
    const QImage center = glyph.pixmap(QSize(33, 33), 1.0).toImage();
    // The comparisons above show that both icons agree; the blue centre shows that they agree on
    // the new picture and not on the red one.
    EXPECT_EQ(center.pixelColor(16, 16), rgb(0, 0, 255));

    // Painted through a painter, as the style paints a button's glyph.
    QImage painted(40, 40, QImage::Format_ARGB32);
    QImage paintedRead(40, 40, QImage::Format_ARGB32);
    // The offset and the target that is not square also test where the glyph is placed. Each
    // painter ends with its turn of the loop, before the images are compared.
    for (auto [icon, target] : {std::pair{&glyph, &painted}, std::pair{&read, &paintedRead}}) {
        // A new QImage holds undefined pixels, so without the fill the comparison would depend on
        // chance.
        target->fill(Qt::white);
        QPainter painter(target);
        icon->paint(&painter, QRect(3, 5, 33, 30));
    }
    EXPECT_EQ(painted, paintedRead);
}
