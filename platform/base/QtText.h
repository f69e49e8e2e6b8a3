#pragma once

// The boundary between the program's Windows-1250 texts and Qt's strings. Lossless both ways
// for every byte; only the platform includes it.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

QString toQString(std::string_view windows1250);
// Characters without a Windows-1250 form become '?'; the edits never let the user type one.
std::string fromQString(const QString& text);
bool fitsWindows1250(const QString& text);

} // namespace platform
