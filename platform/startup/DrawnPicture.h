#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

// The pictures the window shows as it first opens, drawn from their SVG files at build time at
// the sizes it shows them in, exactly as Qt's SVG icon engine draws them: showing one of them
// then reads no SVG, and the SVG support need not even be loaded. ":/drawn/DIR/NAME.svg@WxH"
// holds the picture ":/DIR/NAME.svg" drawn to fit a box of W by H pixels: its width and height
// (32 bits each), then its premultiplied ARGB pixels (32 bits each), row after row, in this
// machine's byte order.
std::optional<QPixmap> drawnPicture(const QString& svgPath, const QSize& box);

} // namespace platform
