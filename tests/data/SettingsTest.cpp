#include "data/Settings.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The window at start-up: design values first (on top, both boxes checked), then the state read
// from the file, set box by box; a box whose state changes runs its click handler, which writes
// the file.
SettingsState startWindow() {
    SettingsState window;
    if (const std::optional<SettingsState> read = readSettingsAtStartup()) {
        window.stayOnTop = read->stayOnTop;
        if (window.checkBox1 != read->checkBox1) {
            window.checkBox1 = read->checkBox1;
            writeSettings(window.checkBox1, window.checkBox2);
        }
        if (window.checkBox2 != read->checkBox2) {
            window.checkBox2 = read->checkBox2;
            writeSettings(window.checkBox1, window.checkBox2);
        }
    }
    return window;
}

TEST(Settings, EveryRowOfTheTableAndWhatIsWrittenBack) {
    struct Case {
        std::string content;
        SettingsState state;
        std::string afterStart;
    };
    const SettingsState onTopBoth{true, true, true};
    const SettingsState normalNone{false, false, false};
    const SettingsState normalTray{false, false, true};
    const SettingsState onTopOnly{true, true, false};
    const Case cases[] = {
        {"1 1", onTopBoth, "1 1"},
        {"1 1\r\n", onTopBoth, "1 1\r\n"}, // not rewritten at all
        {"0 0", normalNone, "0 0"},
        {"0 0\r\n1 1\r\n", normalNone, "0 0"}, // only the first line counts
        {"0 1", normalTray, "0 1"},
        {"1 0", onTopOnly, "1 0"},
        {"x", onTopOnly, "1 0"},
        {"", onTopOnly, "1 0"},
        {"\r\n0 0", onTopOnly, "1 0"},
        {"1 1 ", onTopOnly, "1 0"}, // compared exactly
        {"0  1", onTopOnly, "1 0"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        dir.write("DATA/NASTAV.ANO", c.content);
        EXPECT_EQ(settingsForFirstLine(c.content.substr(0, c.content.find_first_of("\r\n"))),
                  c.state)
            << testing::PrintToString(c.content);
        EXPECT_EQ(startWindow(), c.state) << testing::PrintToString(c.content);
        EXPECT_EQ(dir.read("DATA/NASTAV.ANO"), c.afterStart) << testing::PrintToString(c.content);
    }
}

TEST(Settings, AMissingFileIsCreatedAsOneOneAndTheDesignValuesStay) {
    TempWorkDir dir;
    fs::create_directory("DATA");
    EXPECT_EQ(readSettingsAtStartup(), std::nullopt);
    EXPECT_EQ(dir.read("DATA/NASTAV.ANO"), "1 1");
    EXPECT_EQ(startWindow(), (SettingsState{true, true, true}));
    EXPECT_EQ(dir.read("DATA/NASTAV.ANO"), "1 1");
}

TEST(Settings, TheTextOfTheCheckBoxes) {
    EXPECT_EQ(settingsText(false, false), "0 0");
    EXPECT_EQ(settingsText(false, true), "0 1");
    EXPECT_EQ(settingsText(true, false), "1 0");
    EXPECT_EQ(settingsText(true, true), "1 1");
}

TEST(Settings, AFailedWriteChangesNothingAndIsNotReported) {
    TempWorkDir dir;
    EXPECT_NO_THROW(writeSettings(false, true)); // no DATA folder
    EXPECT_FALSE(dir.exists("DATA"));

    dir.write("DATA/NASTAV.ANO/inside", "kept"); // the name is taken by a folder
    EXPECT_NO_THROW(writeSettings(false, true));
    EXPECT_EQ(readSettingsAtStartup(), std::nullopt); // cannot be read, cannot be created
    EXPECT_EQ(dir.read("DATA/NASTAV.ANO/inside"), "kept");
}

} // namespace
