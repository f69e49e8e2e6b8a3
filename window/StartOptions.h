#pragma once

// Where the program keeps its DATA folder, as its command line says. Started from a terminal or
// by the tests it is given nothing, and the working directory holds DATA as it always has; its
// desktop entry and its entry for the start at login pass --user-data, for the user's data
// directory; --folder names the place outright. Instead of opening the window the program can
// write its reminders out as a calendar (--export), take in a calendar's or contacts' entries
// (--import) or print the day lists (--list).

#include "data/Calendar.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

struct StartOptions {
    enum class Answer { run, help, version, refused, exportTo, importFrom, list };
    Answer answer = Answer::run;
    // The folder that holds DATA; empty for the working directory.
    std::filesystem::path folder;
    // The help, the version, or why the command line was refused.
    QString text;
    // The calendar written or the file read, as an absolute path.
    std::filesystem::path exchangeFile;
    // The day --list shows; nothing for today.
    std::optional<CalendarDate> listDate;
};

// Reads the arguments the program was started with (the program's name first).
StartOptions readStartOptions(const QStringList& arguments);

// The command line as the program got it, read without an application object.
QStringList commandLine(int argc, char* argv[]);

// Whether an argument is one of the window system's own (-display, -style, -platform ...), which
// only the GUI application object takes out of the command line.
bool namesWindowSystemOption(const QStringList& arguments);

// $XDG_DATA_HOME/kvetolik, by default ~/.local/share/kvetolik.
std::filesystem::path userDataFolder();

// Makes folder the working directory, creating it and the folders above it where missing.
// Throws StartupError with a Slovak message naming the folder when that cannot be done.
void enterDataFolder(const std::filesystem::path& folder);
