#pragma once

// Where the program keeps its DATA folder, as its command line says. Started from a terminal or
// by the tests it is given nothing, and the working directory holds DATA as it always has; its
// desktop entry and its entry for the start at login pass --user-data, for the user's data
// directory; --folder names the place outright.

#include <QString>
#include <QStringList>

#include <filesystem>

struct StartOptions {
    enum class Answer { run, help, version, refused };
    Answer answer = Answer::run;
    // The folder that holds DATA; empty for the working directory.
    std::filesystem::path folder;
    // The help, the version, or why the command line was refused.
    QString text;
};

// Reads the arguments the program was started with (the program's name first).
StartOptions readStartOptions(const QStringList& arguments);

// $XDG_DATA_HOME/kvetolik, by default ~/.local/share/kvetolik.
std::filesystem::path userDataFolder();

// Makes folder the working directory, creating it and the folders above it where missing.
// Throws StartupError with a Slovak message naming the folder when that cannot be done.
void enterDataFolder(const std::filesystem::path& folder);
