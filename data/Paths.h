#pragma once

// The program names its files as a Windows program does ("DATA\PAMATAJ.ANO", "C:\PAMATAJ.ANO").
// hostPath turns such a name into a path on the machine it runs on.

#include <filesystem>
#include <string_view>

inline constexpr std::string_view reminderFilePath = "DATA\\PAMATAJ.ANO";
inline constexpr std::string_view settingsFilePath = "DATA\\NASTAV.ANO";
inline constexpr std::string_view legacyReminderFilePath = "C:\\PAMATAJ.ANO";
inline constexpr std::string_view dataDirectoryPath = "DATA";

// '\' separates components; a relative name stays relative to the working directory. Each
// component is matched against what exists without regard to ASCII letter case, so
// "DATA\pamataj.ano" and "DATA\PAMATAJ.ANO" reach one file; a component that does not exist yet
// is used in upper case. "C:" is drive C itself on Windows and the Wine prefix's drive_c
// elsewhere ($WINEPREFIX, else ~/.wine).
std::filesystem::path hostPath(std::string_view systemPath);
// The same, for a relative name, as if base were the working directory: base/DATA with the
// spelling that exists in base.
std::filesystem::path hostPath(std::string_view systemPath, const std::filesystem::path& base);

// The host folder that stands for "C:" (on Windows the root of drive C).
std::filesystem::path driveCFolder();
