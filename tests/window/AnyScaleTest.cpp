#include "tests/window/WindowFixture.h"

#include "data/Text.h"
#include "platform/base/QtText.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

// The window on screens of any scale: CTest runs these tests at the scales 1, 1.5 and 2
// (QT_SCALE_FACTOR), since hinting and rounding differ between them. What the window paints is
// compared with the same text painted with the same font and nothing to cut it: the ink must be
// as high and as wide.
namespace {

const char* const accentedCapitals = "ŠČŤŽĎĽŇÁÉÍÓÚÝÔÄ";

// Rows and columns, in device pixels, that hold pixels clearly unlike the background.
struct Ink {
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
    int width() const { return left < 0 ? 0 : right - left + 1; }
};

bool isInk(QRgb pixel, QColor background) {
    const int difference = std::abs(qRed(pixel) - background.red()) +
                           std::abs(qGreen(pixel) - background.green()) +
                           std::abs(qBlue(pixel) - background.blue());
    return difference > 120;
}

Ink inkIn(const QImage& image, QRect area, QColor background) {
    Ink ink;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isInk(image.pixel(x, y), background)) {
                continue;
            }
            if (ink.top < 0) {
                ink.top = y;
                ink.left = ink.right = x;
            }
            ink.bottom = y;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// The text painted on its own, with room on every side. Antialiasing spreads a glyph that sits
// between device pixels over one more row or column, so of the whole and the half device pixel
// placements the smaller ink counts.
Ink referenceInk(const QString& text, const QFont& font, QColor ink, QColor background,
                 qreal scale) {
    const QFontMetrics metrics(font);
    const QSize logical(metrics.horizontalAdvance(text) + 40, metrics.height() * 3);
    Ink smallest;
    for (const qreal shift : {0.0, 0.5 / scale}) {
        QImage image((QSizeF(logical) * scale).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(background);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QPointF(20 + shift, metrics.height() * 2 + shift), text);
        painter.end();
        const Ink drawn = inkIn(image, image.rect(), background);
        if (smallest.top < 0 || drawn.height() < smallest.height()) {
            smallest.top = drawn.top;
            smallest.bottom = drawn.bottom;
        }
        if (smallest.left < 0 || drawn.width() < smallest.width()) {
            smallest.left = drawn.left;
            smallest.right = drawn.right;
        }
    }
    return smallest;
}

class AnyScale : public WindowFixture {
protected:
    // The window as it is on the screen, at its own scale.
    QImage screenshot() {
        QImage image = form().grab().toImage();
        scale_ = image.devicePixelRatio();
        return image;
    }
    QRect devicePixels(QRect logical) const {
        return QRectF(QPointF(logical.topLeft()) * scale_, QSizeF(logical.size()) * scale_)
            .toAlignedRect();
    }
    // The text painted in area (window coordinates) must show as much ink as painted freely.
    void expectWhole(const QImage& shot, QRect area, const QString& text, const QFont& font,
                     QColor ink, QColor background, const char* what) {
        SCOPED_TRACE(what);
        const Ink painted = inkIn(shot, devicePixels(area), background);
        const Ink reference = referenceInk(text, font, ink, background, scale_);
        ASSERT_GT(reference.height(), 0);
        EXPECT_GE(painted.height(), reference.height()) << text.toStdString();
        EXPECT_GE(painted.width(), reference.width()) << text.toStdString();
    }
    // The first line of a list, where the window shows it.
    void expectFirstLineWhole(const QImage& shot, const platform::ListBox& list, const char* what) {
        ASSERT_GT(list.lineCount(), 0) << what;
        const QRect item = list.lineRect(0);
        const QRect inWindow(list.viewport()->mapTo(&form(), item.topLeft()), item.size());
        expectWhole(shot, inWindow & form().rect(), platform::toQString(list.line(0)), list.font(),
                    list.palette().color(QPalette::Text), list.palette().color(QPalette::Base),
                    what);
    }
    qreal scale_ = 1;
};

TEST_F(AnyScale, TheFirstLineOfEveryListShowsTheAccentsOfCapitals) {
    // Thursday 29 April: one line in each day list, and in Others.
    setToday(2004, 4, 29);
    writeReminders({reminderLine(29, 4, accentedCapitals), reminderLine(30, 4, accentedCapitals),
                    reminderLine(1, 5, accentedCapitals), reminderLine(2, 5, accentedCapitals)});
    TForm1& f = start();
    const QImage shot = screenshot();
    expectFirstLineWhole(shot, *f.ListBox1, "Dnes");
    expectFirstLineWhole(shot, *f.ListBox2, "Zajtra");
    expectFirstLineWhole(shot, *f.ListBox3, "Pozajtra");
    expectFirstLineWhole(shot, *f.ListBox4, "Ostatné");

    // The master list is seen in review mode, slid down over the day lists.
    f.ListBox5->move(0, 0);
    f.ListBox5->show();
    expectFirstLineWhole(screenshot(), *f.ListBox5, "master list");
}

TEST_F(AnyScale, CheckBoxCaptionsAndPanelsShowWhole) {
    setToday(2004, 4, 29); // "Štvrtok" in Panel4
    TForm1& f = start();
    const QImage shot = screenshot();
    for (platform::Control* control :
         std::initializer_list<platform::Control*>{f.Label11, f.Label15, f.Panel4, f.Panel2}) {
        const QWidget& widget = control->widget();
        const QString caption = QString::fromStdString(text::toUtf8(control->caption()));
        const QRect inside = widget.contentsRect();
        const QRect area(widget.mapTo(&form(), inside.topLeft()), inside.size());
        expectWhole(
            shot, area, caption, widget.font(), widget.palette().color(QPalette::WindowText),
            widget.palette().color(QPalette::Window), widget.objectName().toStdString().c_str());
    }
    // A caption's letters end before the box of its check box begins; the caption's room may
    // reach under the edge of the box that some styles leave clear. On a scaled screen the tip
    // of the serif "y" of "Min. do tray" may reach one pixel of the screen further.
    const auto lettersEnd = [](platform::Label& caption) {
        const QImage own = caption.grab().toImage();
        const Ink ink = inkIn(own, own.rect(), caption.palette().color(QPalette::Window));
        return caption.x() + (ink.right + 1) / own.devicePixelRatio();
    };
    const auto boxBegins = [](const QCheckBox& box) {
        QStyleOptionButton option;
        option.initFrom(&box);
        return box.x() +
               box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).x();
    };
    const qreal serifTip = scale_ > 1 ? 1 / scale_ : 0;
    EXPECT_LE(lettersEnd(*f.Label11), boxBegins(*f.CheckBox1) + serifTip);
    EXPECT_LE(lettersEnd(*f.Label15), boxBegins(*f.CheckBox2) + serifTip);
}

TEST_F(AnyScale, TheWeekdayNamesStayInOneColumn) {
    setToday(2004, 4, 28); // Others from Saturday 1 May
    writeReminders({reminderLine(1, 5, accentedCapitals), reminderLine(2, 5, "i"),
                    reminderLine(3, 5, "Ďalší WWW mmm"), reminderLine(4, 5, "ľ ť ď .,;"),
                    reminderLine(5, 5, "1234567890123456789012345678901234567890")});
    TForm1& f = start();
    const QImage shot = screenshot();
    const platform::ListBox& list = *f.ListBox4;
    ASSERT_EQ(list.lineCount(), 5);
    // The weekday starts at column 71, past every text: the first ink right of column 68 is its
    // first letter, which may lean a pixel or two either way.
    const QFontMetricsF metrics(list.font());
    const int afterTexts = static_cast<int>(metrics.horizontalAdvance(QString(68, u' ')));
    std::vector<int> starts;
    for (int row = 0; row < list.lineCount(); ++row) {
        QRect line = list.lineRect(row);
        line.moveTopLeft(list.viewport()->mapTo(&form(), line.topLeft()));
        line.setLeft(line.left() + afterTexts);
        starts.push_back(
            inkIn(shot, devicePixels(line), list.palette().color(QPalette::Base)).left);
    }
    const auto [first, last] = std::minmax_element(starts.begin(), starts.end());
    EXPECT_GE(*first, 0);
    EXPECT_LE(*last - *first, 2 * scale_);
}

// The pictures are SVG: on every screen they are drawn for its own pixels, not enlarged.
TEST_F(AnyScale, PicturesAreDrawnForTheScreensPixels) {
    TForm1& f = start();
    const qreal scale = f.devicePixelRatioF();
    // A size in device pixels: the logical size times the scale, to the pixel.
    const auto expectDrawnFor = [scale](const QPixmap& pixmap, QSize logical, const char* what) {
        EXPECT_EQ(pixmap.devicePixelRatio(), scale) << what;
        EXPECT_NEAR(pixmap.width(), logical.width() * scale, 1.0) << what;
        EXPECT_NEAR(pixmap.height(), logical.height() * scale, 1.0) << what;
    };
    expectDrawnFor(f.Image1->pixmap(), f.Image1->size(), "banner picture");
    const QSize glyph = f.BB->iconSize();
    expectDrawnFor(f.BB->icon().pixmap(glyph, scale), glyph, "glyph of Koniec");
}

} // namespace
