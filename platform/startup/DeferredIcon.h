#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// An icon of a picture file that is read only when it is first drawn. Most of the window's
// glyphs sit on buttons that are hidden at start and many are never shown in a run; reading
// every picture up front was a good part of the window's start-up. Once read, it draws exactly
// as QIcon(path) does; at a size the picture was drawn in at build time (see drawnPicture), it
// is not read at all.
QIcon deferredIcon(const QString& path);

} // namespace platform
