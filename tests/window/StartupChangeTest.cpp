// A big reminder file takes the start a moment to read, sort and write back in order; a line
// that someone adds in that moment is kept.

#include "data/Text.h"
#include "tests/support/TestCounts.h"
#include "tests/window/RunningProgram.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>

#include <string>

namespace {

// Lines that are far from the program's order: the days run 1 to 28 over and over.
std::string unorderedLines(std::size_t count) {
    std::string bytes;
    bytes.reserve(count * 32);
    char line[64];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "%3zu%3zu Pripomienka %zu\r\n", 1 + i % 28,
                      1 + i / 28 % 12, i);
        bytes += line;
    }
    return bytes;
}

class StartupChange : public ProgramFixture {};

} // namespace

TEST_F(StartupChange, ALineAddedWhileAMillionLinesStartIsKept) {
    const std::size_t count = countFromEnvironment("KVETOLIK_MANY_LINES", 1'000'000, 200'000);
    const fs::path folder = root_.path() / "velky";
    const fs::path file = folder / "DATA" / "PAMATAJ.ANO";
    const std::string lines = unorderedLines(count);
    root_.write(file, lines);
    const std::string added = text::fromUtf8("  1  1 Pridané počas štartu\r\n");

    // The start has read the file when it closes it: the line goes in right then, while the
    // lines are being sorted.
    const int events = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(events, 0);
    ASSERT_GE(inotify_add_watch(events, file.c_str(), IN_CLOSE_NOWRITE), 0);
    Program start(folder);
    pollfd read{events, POLLIN, 0};
    ASSERT_EQ(poll(&read, 1, 120'000), 1) << "the start never read the file";
    close(events);
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << added;
    }

    ASSERT_TRUE(eventually([&] { return handedOver(folder); }, 300s)) << "the window never came";
    const std::string after = root_.read(file);
    EXPECT_EQ(after.size(), lines.size() + added.size());
    const std::size_t at = after.find(added);
    ASSERT_NE(at, std::string::npos) << "the line added during the start is lost";
    // Written back in order after the line came: it stands among the first lines now.
    EXPECT_LT(at, after.size() / 2);
    EXPECT_TRUE(start.running());
}
