// Draws one of the program's SVG pictures at build time:
//     kvetolik_render_icon PICTURE.svg OUTPUT.png SIZE
// a square PNG for the desktop's icon theme, or
//     kvetolik_render_icon PICTURE.svg OUTPUT WIDTHxHEIGHT
// the picture fitted into that box as the window first shows it, in the layout drawnPicture
// reads (its width and height, then premultiplied ARGB pixels in this machine's byte order).
// Qt's own SVG renderer draws it, as Qt's SVG icon engine draws it for the window.

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>

namespace {

QImage draw(QSvgRenderer& renderer, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

bool writeDrawn(const QString& output, const QImage& image) {
    QSaveFile file(output);
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(image.width()),
                                   static_cast<std::uint32_t>(image.height())};
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(size), sizeof size) == sizeof size &&
           file.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes &&
           file.commit();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: kvetolik_render_icon PICTURE.svg OUTPUT.png SIZE\n"
                   "       kvetolik_render_icon PICTURE.svg OUTPUT WIDTHxHEIGHT\n",
                   stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QStringList box = QString::fromLocal8Bit(argv[3]).split(u'x');
    bool widthIsNumber = false;
    bool heightIsNumber = false;
    const int width = box.first().toInt(&widthIsNumber);
    const int height = box.last().toInt(&heightIsNumber);
    if (!renderer.isValid() || box.size() > 2 || !widthIsNumber || !heightIsNumber || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "kvetolik_render_icon: cannot draw %s at size %s\n", argv[1], argv[3]);
        return 1;
    }
    bool written = false;
    if (output.endsWith(QStringLiteral(".png"))) {
        written = draw(renderer, QSize(width, height)).save(output, "PNG");
    } else {
        // As the SVG icon engine fits the picture into the box asked for.
        QSize fitted = renderer.defaultSize();
        fitted.scale(width, height, Qt::KeepAspectRatio);
        written = !fitted.isEmpty() && writeDrawn(output, draw(renderer, fitted));
    }
    if (!written) {
        std::fprintf(stderr, "kvetolik_render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
