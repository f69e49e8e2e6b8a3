// Draws the program's SVG icon as a square PNG for the icon theme of the desktop and for the
// window's own icon:
//     kvetolik_render_icon PICTURE.svg OUTPUT.png SIZE
// Qt's own SVG renderer draws it, as Qt's SVG icon engine would draw it for the window.

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: kvetolik_render_icon PICTURE.svg OUTPUT.png SIZE\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    bool isNumber = false;
    const int size = QString::fromLocal8Bit(argv[3]).toInt(&isNumber);
    if (!renderer.isValid() || !isNumber || size <= 0) {
        std::fprintf(stderr, "kvetolik_render_icon: cannot draw %s at size %s\n", argv[1], argv[3]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "kvetolik_render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
