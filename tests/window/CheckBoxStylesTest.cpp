// SPDX-License-Identifier: GPL-3.0-or-later
// The two preference boxes at the window's right edge, whole in the styles desktops give Qt
// programs (Fusion, and GNOME's Adwaita, light and dark) and under a dark palette: each box as
// its style draws it lies inside its control and the window, clear of its caption's letters and
// of the other box.

#include "tests/window/WindowFixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A dark palette as desktops with a dark colour scheme hand it to Qt programs.
QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Shadow, Qt::black);
    return palette;
}

// Where the style paints the box of a check box, in the control's coordinates. Drawn on its own
// with room all round, so that nothing cuts it.
QRect drawnBox(const QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    option.state |= box.isChecked() ? QStyle::State_On : QStyle::State_Off;
    option.rect = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    constexpr int room = 40;
    QImage image(box.size() + QSize(2 * room, 2 * room), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(room, room);
    box.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &box);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                ink |= QRect(x - room, y - room, 1, 1);
            }
        }
    }
    return ink;
}

// Where a caption's letters are, in the window: its room may reach further.
QRect lettersOf(QWidget& caption) {
    const QImage own = caption.grab().toImage();
    const QColor background = caption.palette().color(QPalette::Window);
    QRect letters;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            const QRgb pixel = own.pixel(x, y);
            if (std::abs(qRed(pixel) - background.red()) +
                    std::abs(qGreen(pixel) - background.green()) +
                    std::abs(qBlue(pixel) - background.blue()) >
                120) {
                letters |= QRect(x, y, 1, 1);
            }
        }
    }
    const qreal scale = own.devicePixelRatio();
    return QRectF(QPointF(letters.topLeft()) / scale, QSizeF(letters.size()) / scale)
        .toAlignedRect()
        .translated(caption.pos());
}

std::string text(QRect r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

class CheckBoxStyles : public WindowFixture {
protected:
    ~CheckBoxStyles() override {
        form_.reset();
        QApplication::setStyle(QStyleFactory::create(originalStyle_));
        QApplication::setPalette(originalPalette_);
    }

    const QString originalStyle_ = QApplication::style()->name();
    const QPalette originalPalette_ = QApplication::palette();
};

TEST_F(CheckBoxStyles, BothBoxesShowWholeInEveryStyle) {
    struct Case {
        const char* style;
        bool darkPalette;
    };
    const Case cases[] = {{"Fusion", false},
                          {"Fusion", true},
                          {"Adwaita", false},
                          {"Adwaita", true},
                          {"Adwaita-Dark", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + (c.darkPalette ? " with a dark palette" : ""));
        form_.reset();
        QStyle* style = QStyleFactory::create(QString::fromLatin1(c.style));
        ASSERT_NE(style, nullptr) << "the style is not installed";
        QApplication::setStyle(style);
        QApplication::setPalette(c.darkPalette ? darkPalette() : style->standardPalette());
        TForm1& f = start();
        QRect inWindow[2];
        const QCheckBox* boxes[] = {f.CheckBox1, f.CheckBox2};
        QWidget* captions[] = {f.Label11, f.Label15};
        for (int i = 0; i < 2; ++i) {
            const QCheckBox& box = *boxes[i];
            SCOPED_TRACE(box.objectName().toStdString());
            const QRect drawn = drawnBox(box);
            ASSERT_FALSE(drawn.isEmpty());
            inWindow[i] = drawn.translated(box.mapTo(&form(), QPoint()));
            EXPECT_TRUE(box.rect().contains(drawn))
                << text(drawn) << " drawn in a control of " << text(box.rect());
            EXPECT_TRUE(form().rect().contains(inWindow[i]))
                << text(inWindow[i]) << " drawn in a window of " << text(form().rect());
            for (QWidget* caption : captions) {
                const QRect letters = lettersOf(*caption);
                EXPECT_FALSE(letters.intersects(inWindow[i]))
                    << caption->objectName().toStdString() << "'s letters " << text(letters);
            }
        }
        EXPECT_FALSE(inWindow[0].intersects(inWindow[1]))
            << text(inWindow[0]) << " and " << text(inWindow[1]);
    }
}

} // namespace
