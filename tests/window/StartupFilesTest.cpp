// Hostile and odd reminder files at start-up: for each, what the user sees (the window, or the
// message that refuses the start) and what becomes of the file. The only change a start may
// make is the one it means: the lines sorted, without empty ones, each ended by CR LF.

#include "tests/window/WindowFixture.h"

#include "data/Bootstrap.h"
#include "data/Text.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestCounts.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

enum class FileAfter {
    unchanged,
    ordered, // the same non-empty lines, sorted, ended by CR LF
};

struct HostileCase {
    const char* name;
    std::function<void(const TempWorkDir&)> setUp;
    // Empty: the window starts. Otherwise the message that refuses the start (UTF-8).
    std::string refusal;
    FileAfter after = FileAfter::unchanged;
    // With the window started: what the master list and the Today list hold.
    std::size_t masterLines = 0;
    std::size_t todayLines = 0;
};

std::string readFailure(const char* reason) {
    return std::string("Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: ") + reason + ".";
}

// The lines of a file split at every line end, empty ones dropped, in byte order: what the
// file holds whatever order and line ends it has.
Lines lineSet(const std::string& bytes) {
    Lines lines;
    std::string line;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (!line.empty()) {
                lines.push_back(line);
            }
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string joined(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

std::string garbage(std::size_t size) {
    std::mt19937 random(15);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Lines in no order, one of them dated 30 April.
std::string manyLines(std::size_t count) {
    std::string bytes;
    bytes.reserve(count * 28);
    for (std::size_t i = count; i > 0; --i) {
        const std::size_t day = i == count / 2 ? 30 : 1 + i % 28;
        const std::size_t month = i == count / 2 ? 4 : 1 + (i / 28) % 12;
        char head[8];
        std::snprintf(head, sizeof head, "%3zu%3zu ", day, month);
        bytes += head + std::string("Pripomienka ") + std::to_string(i) + "\r\n";
    }
    return bytes;
}

// The bytes of a file, whatever its mode, which stays as it was.
std::string readAnyway(const TempWorkDir& dir, const fs::path& file) {
    const fs::perms mode = fs::status(file).permissions();
    fs::permissions(file, mode | fs::perms::owner_read);
    const std::string bytes = dir.read(file);
    fs::permissions(file, mode);
    return bytes;
}

class StartupFiles : public WindowFixture {
protected:
    // Starts the window on what the case set up, and checks what the user sees and the file.
    void run(const HostileCase& c) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir_.path() / "DATA";
        std::error_code ignored;
        fs::permissions(data, fs::perms::owner_all, ignored);
        fs::remove_all(data, ignored);
        c.setUp(dir_);
        const fs::path file = data / "PAMATAJ.ANO";
        const fs::file_type typeBefore = fs::symlink_status(file).type();
        const bool regular = typeBefore == fs::file_type::regular;
        const std::string before = regular ? readAnyway(dir_, file) : "";
        try {
            TForm1& f = start();
            EXPECT_TRUE(c.refusal.empty()) << "the window started";
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(static_cast<std::size_t>(f.ListBox5->lineCount()), c.masterLines);
            EXPECT_EQ(static_cast<std::size_t>(f.ListBox1->lineCount()), c.todayLines);
        } catch (const StartupError& error) {
            EXPECT_EQ(utf8(error.what()), c.refusal);
        }
        form_.reset();

        ASSERT_EQ(fs::symlink_status(file).type(), typeBefore);
        if (!regular) {
            return;
        }
        const std::string now = readAnyway(dir_, file);
        if (c.after == FileAfter::unchanged) {
            EXPECT_TRUE(now == before) << "the file changed";
        } else {
            const Lines lines = lineSet(before);
            EXPECT_EQ(lineSet(now), lines);
            EXPECT_EQ(now.size(), joined(lines).size());
        }
    }
};

TEST_F(StartupFiles, HostileFilesStartTheWindowOrAreRefusedAndKeepTheirBytes) {
    const auto write = [](const std::string& bytes) {
        return [bytes](const TempWorkDir& dir) { dir.write("DATA/PAMATAJ.ANO", bytes); };
    };
    const std::string withNul = std::string(" 30  4 Dnes\0ne", 14) + "\r\n" +
                                std::string("  1  5 \0\0\0", 10) + "\r\n" + std::string(3, '\0');
    const HostileCase cases[] = {
        {"binary garbage", write(garbage(65536)), "", FileAfter::ordered,
         lineSet(garbage(65536)).size(), 0},
        {"NUL bytes", write(withNul), "", FileAfter::ordered, 3, 1},
        {"only CR", write(" 30  4 Dnes\r  1  5 Zajtra\r 30  4 Aj dnes"), "", FileAfter::ordered, 3,
         2},
        {"only LF", write(" 30  4 Dnes\n\n\n  1  5 Zajtra\n"), "", FileAfter::ordered, 2, 1},
        {"a single 10 MB line", write("  1  1 " + std::string(10'000'000, 'x')), "",
         FileAfter::ordered, 1, 0},
        {"a folder in its place",
         [](const TempWorkDir& dir) { dir.write("DATA/PAMATAJ.ANO/inside", "kept"); },
         readFailure("na jeho mieste je priečinok")},
        {"a dangling link in its place",
         [](const TempWorkDir&) {
             fs::create_directories("DATA");
             fs::create_symlink("missing.txt", "DATA/PAMATAJ.ANO");
         },
         readFailure("je to odkaz na súbor, ktorý neexistuje")},
        {"a pipe in its place",
         [](const TempWorkDir&) {
             fs::create_directories("DATA");
             ASSERT_EQ(mkfifo("DATA/PAMATAJ.ANO", 0644), 0);
         },
         readFailure("nie je to obyčajný súbor")},
        {"DATA is a file", [](const TempWorkDir& dir) { dir.write("DATA", "  1  5 Mama\r\n"); },
         "Priečinok DATA sa nepodarilo vytvoriť: na jeho mieste je súbor."},
    };
    for (const HostileCase& c : cases) {
        run(c);
    }
    EXPECT_EQ(dir_.read("DATA"), "  1  5 Mama\r\n");
}

TEST_F(StartupFiles, AMillionLinesStartTheWindow) {
    const std::size_t lines = countFromEnvironment("KVETOLIK_MANY_LINES", 1'000'000, 200'000);
    run({"a million lines",
         [lines](const TempWorkDir& dir) { dir.write("DATA/PAMATAJ.ANO", manyLines(lines)); }, "",
         FileAfter::ordered, lines, 1});
}

TEST_F(StartupFiles, AFullDiskStartsTheWindowAndLeavesTheFileAsItWas) {
    std::optional<FileSizeLimit> fullDisk;
    run({"a full disk",
         [&fullDisk](const TempWorkDir& dir) {
             dir.write("DATA/PAMATAJ.ANO", "  2  5 Plyn\r\n 30  4 Dnes\r\n  1  5 Mama\r\n");
             // Nothing larger than the settings can be written from here on.
             fullDisk.emplace(8);
         },
         "", FileAfter::unchanged, 3, 1});
}

TEST_F(StartupFiles, FilesTheUserMayNotChangeAreLeftAsTheyAre) {
    if (!permissionsApplyToThisUser()) {
        GTEST_SKIP() << "this user may write any file (root); CI runs this as an unprivileged user";
    }
    const std::string unsorted = "  2  5 Plyn\r\n 30  4 Dnes\r\n  1  5 Mama\r\n";
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    const HostileCase cases[] = {
        {"no read permission",
         [&](const TempWorkDir& dir) {
             dir.write("DATA/PAMATAJ.ANO", unsorted);
             fs::permissions("DATA/PAMATAJ.ANO", fs::perms::owner_write);
         },
         readFailure("chýba oprávnenie na prístup")},
        {"a read-only folder",
         [&](const TempWorkDir& dir) {
             dir.write("DATA/PAMATAJ.ANO", unsorted);
             fs::permissions("DATA", readOnly);
         },
         "", FileAfter::unchanged, 3, 1},
    };
    for (const HostileCase& c : cases) {
        run(c);
    }
}

// The mode the user gave the file decides, also for root, whom no permission stops.
TEST_F(StartupFiles, AReadOnlyFileIsLeftAsItIsWhoeverRunsTheProgram) {
    const std::string unsorted = "  2  5 Plyn\r\n 30  4 Dnes\r\n  1  5 Mama\r\n";
    run({"a read-only file",
         [&](const TempWorkDir& dir) {
             dir.write("DATA/PAMATAJ.ANO", unsorted);
             fs::permissions("DATA/PAMATAJ.ANO", fs::perms::owner_read);
         },
         "", FileAfter::unchanged, 3, 1});
}

} // namespace
