#pragma once

// The settings file: "a b" with no line end, a for "always on top" (CheckBox1) and b for
// "minimise to the notification area" (CheckBox2), each "1" or "0".

#include <optional>
#include <string>
#include <string_view>

// What the window applies, in this order: its style, then CheckBox1, then CheckBox2.
struct SettingsState {
    bool stayOnTop = true;
    bool checkBox1 = true;
    bool checkBox2 = true;

    bool operator==(const SettingsState&) const = default;
};

// The state for the first line of the file: "1 1", "0 0" and "0 1" as they read; anything else,
// "1 0" and an empty file included, stays on top with CheckBox2 unchecked.
SettingsState settingsForFirstLine(std::string_view firstLine);

// Reads the settings file at start-up. When it does not open, it is created holding "1 1" and
// nothing is returned: the window keeps its design values (on top, both boxes checked). Conflict
// copies beside it are removed then, and after every write.
std::optional<SettingsState> readSettingsAtStartup();

// The text the check-box handlers write: "0 0", "0 1", "1 0" or "1 1".
std::string settingsText(bool checkBox1, bool checkBox2);

// Replaces the settings file with that text. A failure leaves the file as it was and is not
// reported: the preference still holds for the rest of the run.
void writeSettings(bool checkBox1, bool checkBox2);

// A sync tool may leave conflict copies of the settings file beside it (named as those of the
// reminder file are): the file's own version wins, and the copies are removed; only regular
// files are, and only while the settings file itself is there. A save's temporary that the tool
// brought from another computer goes too.
void removeSettingsLeftovers();
