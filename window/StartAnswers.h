#pragma once

// What the program answers instead of opening its window (the help, the version, a refused
// command line, a calendar written out or read in, the day lists), and what it says when the
// window already running on its folder does not answer.

#include "window/StartOptions.h"

#include <filesystem>

// Answers options, whose answer is not to run the window, with the program's exit code.
int answerInstead(const StartOptions& options);

// The same before any application object exists. The help, the version and a mistaken command
// line come from an application object without a screen, which gives them their Slovak; the
// calendar, the import and the lists need none at all.
int answerWithoutScreen(int argc, char* argv[], const StartOptions& options);

// Tells the user that the window on data is running but did not answer; the exit code.
int reportNoAnswerFrom(const std::filesystem::path& data);
