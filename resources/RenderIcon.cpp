// Draws the program's SVG icon as a square PNG for the icon theme of the desktop, or as the bare
// pixels of the window's own icon (premultiplied ARGB, 32 bits a pixel in this machine's byte
// order, row after row) when OUTPUT ends in ".argb32":
//     kvetolik_render_icon PICTURE.svg OUTPUT SIZE
// Qt's own SVG renderer draws it, as Qt's SVG icon engine would draw it for the window.

#include <QImage>
#include <QSaveFile>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: kvetolik_render_icon PICTURE.svg OUTPUT.png|OUTPUT.argb32 SIZE\n",
                   stderr);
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
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (output.endsWith(QStringLiteral(".argb32"))) {
        QSaveFile pixels(output);
        const auto bytes = static_cast<qint64>(image.sizeInBytes());
        if (!pixels.open(QIODevice::WriteOnly) ||
            pixels.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes ||
            !pixels.commit()) {
            std::fprintf(stderr, "kvetolik_render_icon: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (!image.save(output, "PNG")) {
        std::fprintf(stderr, "kvetolik_render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
