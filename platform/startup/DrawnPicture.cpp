/*
 * Turns a picture's ready-drawn pixels from the resources into a pixmap, and answers nothing when
 * they are absent or their length disagrees with their own header, so that the caller can read the
 * SVG instead.
 */
#include "platform/startup/DrawnPicture.h"

#include <QImage>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace platform {

std::optional<QPixmap> drawnPicture(const QString& svgPath, const QSize& box) {
    if (!svgPath.startsWith(QStringLiteral(":/"))) {
        return std::nullopt;
    }
    // ":/icons/a.svg" in a 16 by 16 box becomes ":/drawn/icons/a.svg@16x16".
    const QResource drawn(
        QStringLiteral(":/drawn/%1@%2x%3").arg(svgPath.mid(2)).arg(box.width()).arg(box.height()));
    if (!drawn.isValid()) {
        return std::nullopt;
    }
    const QByteArray bytes = drawn.uncompressedData();
    std::uint32_t size[2] = {0, 0};
    if (bytes.size() < static_cast<qsizetype>(sizeof size)) {
        return std::nullopt;
    }
    std::memcpy(size, bytes.constData(), sizeof size);
    if (size[0] == 0 || size[1] == 0 || size[0] > 4096 || size[1] > 4096) {
        return std::nullopt;
    }
    QImage image(static_cast<int>(size[0]), static_cast<int>(size[1]),
                 QImage::Format_ARGB32_Premultiplied);
    // A 24 by 24 picture needs 8 + 24 * 24 * 4 = 2312 bytes. Rows of 32-bit pixels have no
    // padding, so one copy fills the image.
    if (bytes.size() != static_cast<qsizetype>(sizeof size) + image.sizeInBytes()) {
        return std::nullopt;
    }
    std::memcpy(image.bits(), bytes.constData() + sizeof size,
                static_cast<std::size_t>(image.sizeInBytes()));
    return QPixmap::fromImage(std::move(image));
}

} // namespace platform
