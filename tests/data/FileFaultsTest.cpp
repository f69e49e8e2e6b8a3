// Faults that probing the file handling found: each case here once lost a reminder, hung the
// start or refused it for no reason.

#include "data/Bootstrap.h"
#include "data/DayLists.h"
#include "data/Settings.h"
#include "data/StringListFile.h"
#include "data/Text.h"
#include "tests/data/ChildProcess.h"
#include "tests/data/DayListTestSupport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Lines = std::vector<std::string>;

// Returns the message in the bytes the exception carries; the expected texts are converted with
// text::fromUtf8 instead.
std::string startupMessage() {
    try {
        prepareReminderFile();
    } catch (const StartupError& error) {
        return error.what();
    }
    return "the start went on";
}

std::string saveMessage(const Lines& lines) {
    try {
        saveLines("DATA\\PAMATAJ.ANO", lines);
    } catch (const FileError& error) {
        return error.what();
    }
    return "the save went through";
}

// The pid of a process that has ended.
int endedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        // _exit ends the child at once, without running the exit handlers and buffer flushes it
        // inherited from the test program.
        _exit(0);
    }
    // Until it is waited for, an ended child still holds its pid as a zombie, and a check for a
    // running process would still find it.
    waitpid(child, nullptr, 0);
    return static_cast<int>(child);
}

// The bound of 150 MB is five times the file's size. A string object for each of the 30 million
// empty lines would take 960 MB at 32 bytes each, so a reader that keeps the empty lines goes far
// over it.
TEST(FileFaults, BareLineFeedsCostNoMemoryBeyondTheFileItself) {
    TempWorkDir dir;
    // 30 MB of empty lines around one reminder.
    std::string bytes(15'000'000, '\n');
    bytes += " 30  4 Dnes\n";
    bytes.append(15'000'000, '\n');
    dir.write("DATA/PAMATAJ.ANO", bytes);

    {
        // The day lists read the file as it is, before any start has cleaned it.
        const PeakMemory memory;
        // This block must come before the start below, which rewrites the file without its empty
        // lines and would leave nothing large to measure.
        CollectedLists lists;
        RecordVariables records;
        buildDayLists(viewOf(2004, 4, 30), lists.sinks(), records);
        // The date viewed is 30 April 2004 and the reminder is for day 30 of month 4, so it
        // belongs to today's list.
        EXPECT_EQ(lists.today.size(), 1u);
        EXPECT_LT(memory.growthInMegabytes(), 150);
    }
    {
        // A second PeakMemory measures the start by itself, apart from the growth the day lists
        // caused.
        const PeakMemory memory;
        EXPECT_EQ(prepareReminderFile().lines, Lines{" 30  4 Dnes"});
        EXPECT_LT(memory.growthInMegabytes(), 150);
    }
    // Of the 30 MB only the reminder is left, and its bare line feed has become a carriage return
    // and line feed.
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), " 30  4 Dnes\r\n");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSpaceLimitable = false;
#else
constexpr bool addressSpaceLimitable = true;
#endif

// The address space this process uses now, in bytes.
rlim_t addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, 7, "VmSize:") == 0) {
            // The number follows the 7 characters of the label and is in kilobytes; stol skips the
            // blanks before it and stops at the unit.
            return static_cast<rlim_t>(std::stol(line.substr(7))) * 1024;
        }
    }
    // Reached when the status file cannot be opened or has no such line.
    return 0;
}

TEST(FileFaults, AFileTooLargeForTheMemoryIsRefusedWithAMessage) {
    if (!addressSpaceLimitable) {
        GTEST_SKIP() << "the address sanitizer reserves address space beyond any limit";
    }
    TempWorkDir dir;
    std::string bytes;
    // So many lines that each buffer of their list is larger than a heap of the allocator's
    // spare arenas (64 MiB), which space reserved by earlier threads could otherwise hold.
    for (int i = 0; i < 10'000'000; ++i) {
        // Nine bytes a line, so the file comes to 90 million bytes.
        bytes += "  1  5 a\n";
    }
    dir.write("DATA/PAMATAJ.ANO", bytes);
    // The limit would stay in force for the rest of the process, so it is set in a child, which
    // passes the message back. Only the size is captured; the copy of the bytes that the child
    // inherits is already part of the address space it measures.
    const std::optional<std::string> message = inChildProcess([size = bytes.size()] {
        // Room to read the file, not to make a list of it.
        const rlimit limit{addressSpaceInUse() + size + (16 << 20), RLIM_INFINITY};
        // The room left is the file's 90 million bytes plus 16 MiB, while ten million string
        // objects of 32 bytes need 320 million. Reading therefore succeeds and building the list
        // runs out.
        setrlimit(RLIMIT_AS, &limit);
        return startupMessage();
    });
    EXPECT_EQ(message.value_or("the child gave no answer"),
              text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: nie je dosť "
                             "pamäte."));
    // A refused start must leave the file as it was, byte for byte.
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), bytes);
}

TEST(FileFaults, ATenMegabyteLineKeepsEveryByte) {
    TempWorkDir dir;
    std::string text;
    for (std::size_t i = 0; i < 10'000'000; ++i) {
        // Every 251st byte is 0xFF and the others run from 0x20 to 0x7D, so no byte is a zero or a
        // line break that could end the text early. The two periods share no factor, so the
        // pattern repeats only after 23,594 bytes and a lost or moved piece shows. The first byte
        // is 0xFF and the last is no blank, so trimming cannot change the text.
        text += static_cast<char>(i % 251 == 0 ? 0xFF : 0x20 + i % 94);
    }
    // The line is written without a line end; the start adds it, as the comparison of the file
    // below expects.
    dir.write("DATA/PAMATAJ.ANO", " 30  4 " + text);
    // The comparisons are wrapped in EXPECT_TRUE because EXPECT_EQ would print both ten-megabyte
    // texts on a mismatch.
    EXPECT_TRUE(prepareReminderFile().lines == Lines{" 30  4 " + text});
    EXPECT_TRUE(dir.read("DATA/PAMATAJ.ANO") == " 30  4 " + text + "\r\n");
    CollectedLists lists;
    RecordVariables records;
    buildDayLists(viewOf(2004, 4, 30), lists.sinks(), records);
    ASSERT_EQ(lists.today.size(), 1u);
    // The text whole, then the filler (as long as the text is too long) and the weekday.
    const std::string& line = lists.today.front();
    // 30 April 2004 was a Friday, Piatok in Slovak.
    const std::string head = "30.4.  " + text, weekday = "Piatok";
    EXPECT_TRUE(line.compare(0, head.size(), head) == 0) << "the text is not whole";
    // The first character after the text that is not a blank must be the first of the weekday, and
    // the size leaves room for at least one blank between them.
    EXPECT_TRUE(line.size() > head.size() + weekday.size() &&
                line.compare(line.size() - weekday.size(), weekday.size(), weekday) == 0 &&
                line.find_first_not_of(' ', head.size()) == line.size() - weekday.size())
        << "the line does not end with blanks and the weekday";
}

TEST(FileFaults, APipeInPlaceOfAFileIsRefusedWithoutWaiting) {
    TempWorkDir dir;
    fs::create_directories("DATA");
    for (const char* name : {"DATA/PAMATAJ.ANO", "DATA/NASTAV.ANO"}) {
        ASSERT_EQ(mkfifo(name, 0644), 0);
    }
    // Opening a pipe for reading normally blocks until a writer appears, so the start runs on a
    // thread of its own and the test can time the wait.
    auto started = std::async(std::launch::async, [] {
        const std::string message = startupMessage();
        // The settings are read even so: a pipe there keeps the design values.
        const std::optional<SettingsState> settings = readSettingsAtStartup();
        return message + (settings ? " and the settings were read" : "");
    });
    // Five seconds are ample for a start that does not block; past that it is taken to be stuck.
    if (started.wait_for(5s) != std::future_status::ready) {
        ADD_FAILURE() << "the start waits on a pipe";
        // Give each pipe a writer, so the waiting open returns and the test can end.
        for (int i = 0; i < 2 && started.wait_for(1s) != std::future_status::ready; ++i) {
            for (const char* name : {"DATA/PAMATAJ.ANO", "DATA/NASTAV.ANO"}) {
                // Without a reader, a non-blocking open for writing fails at once, so a descriptor
                // comes back only for a pipe that someone is reading or waiting to read. Closing
                // it gives that reader an end of file. The outer loop runs twice because the start
                // may get past one pipe and then wait on the other.
                const int writer = open(name, O_WRONLY | O_NONBLOCK);
                if (writer >= 0) {
                    close(writer);
                }
            }
        }
    }
    // The expected text has no addition about the settings, so it also checks that reading them
    // returned nothing.
    EXPECT_EQ(started.get(), text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: nie je "
                                            "to obyčajný súbor."));
    // Both names must still be pipes: neither call may put a regular file in their place.
    EXPECT_TRUE(fs::is_fifo("DATA/PAMATAJ.ANO"));
    EXPECT_TRUE(fs::is_fifo("DATA/NASTAV.ANO"));
    EXPECT_EQ(
        saveMessage({"  1  5 Mama"}),
        text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo uložiť: nie je to obyčajný súbor."));
    EXPECT_TRUE(fs::is_fifo("DATA/PAMATAJ.ANO"));

    // A device behind a link is no reminder file either.
    fs::remove("DATA/PAMATAJ.ANO");
    fs::create_symlink("/dev/null", "DATA/PAMATAJ.ANO");
    EXPECT_EQ(startupMessage(), text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: "
                                               "nie je to obyčajný súbor."));
    // The link itself must survive the refusal, still pointing at the device.
    EXPECT_EQ(fs::read_symlink("DATA/PAMATAJ.ANO"), "/dev/null");
}

// A folder outside the working directory, on another file system when the host has one: a
// temporary made beside the link instead of beside its target could not be renamed there.
class OtherFolder {
public:
    OtherFolder() {
        struct stat shm {
        }, work{};
        // The device numbers tell whether the two folders are on different file systems. When
        // /dev/shm is missing, on the same device or not writable, the folder is made in the
        // working directory and only the paths are tested, not the crossing between file systems.
        const bool otherDevice = stat("/dev/shm", &shm) == 0 && stat(".", &work) == 0 &&
                                 shm.st_dev != work.st_dev && access("/dev/shm", W_OK) == 0;
        // Both bases are absolute paths, so path_ does not depend on a later change of the working
        // directory. The process id keeps test programs running at the same time apart.
        path_ = (otherDevice ? fs::path("/dev/shm") : fs::current_path()) /
                ("kvetolik-target-" + std::to_string(getpid()));
        fs::create_directories(path_);
    }
    ~OtherFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(FileFaults, ALinkIsWrittenThroughToItsTarget) {
    TempWorkDir dir;
    // Declared after dir, so it is destroyed first, while the temporary working directory still
    // exists.
    OtherFolder other;
    const fs::path target = other.path() / "reminders.txt";
    dir.write(target, "  2  5 Plyn\r\n  1  5 Mama\r\n");
    fs::create_directories("DATA");
    // A relative link is resolved from the folder that holds it, so the second form is computed
    // from DATA and not from the working directory.
    for (const fs::path& link : {target, fs::relative(target, "DATA")}) {
        SCOPED_TRACE(link.string());
        fs::remove("DATA/PAMATAJ.ANO");
        fs::create_symlink(link, "DATA/PAMATAJ.ANO");

        // The start sorts the two lines by date and writes them back, so this already tests one
        // write through the link before the explicit save.
        EXPECT_EQ(prepareReminderFile().lines, (Lines{"  1  5 Mama", "  2  5 Plyn"}));
        EXPECT_EQ(dir.read(target), "  1  5 Mama\r\n  2  5 Plyn\r\n");
        EXPECT_EQ(saveMessage({"  2  5 Plyn", "  3  5 Kino"}), "the save went through");
        EXPECT_EQ(dir.read(target), "  2  5 Plyn\r\n  3  5 Kino\r\n");
        ASSERT_TRUE(fs::is_symlink("DATA/PAMATAJ.ANO"));
        EXPECT_EQ(fs::read_symlink("DATA/PAMATAJ.ANO"), link);
        // Neither the link's folder nor the target's may keep a temporary.
        EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
        EXPECT_EQ(namesIn(other.path()), Lines{"reminders.txt"});
        // Restores the unsorted lines, so that the start has something to rewrite for the second
        // link too.
        dir.write(target, "  2  5 Plyn\r\n  1  5 Mama\r\n");
    }
}

TEST(FileFaults, ADanglingLinkIsReportedAndNotReplaced) {
    TempWorkDir dir;
    fs::create_directories("DATA");
    fs::create_symlink("../elsewhere/PAMATAJ.ANO", "DATA/PAMATAJ.ANO");
    EXPECT_EQ(startupMessage(), text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: je "
                                               "to odkaz na súbor, ktorý neexistuje."));
    EXPECT_EQ(saveMessage({"  1  5 Mama"}), text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo "
                                                           "uložiť: je to odkaz na súbor, ktorý "
                                                           "neexistuje."));
    ASSERT_TRUE(fs::is_symlink("DATA/PAMATAJ.ANO"));
    EXPECT_EQ(fs::read_symlink("DATA/PAMATAJ.ANO"), "../elsewhere/PAMATAJ.ANO");
    // The link leads from DATA to a folder beside it; neither the start nor the save may create
    // that folder to make the link work.
    EXPECT_FALSE(fs::exists("elsewhere"));
    EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
}

// The mode the user gave the file decides, also for root, whom no permission stops.
TEST(FileFaults, AReadOnlyReminderFileIsNotReplacedWhoeverRunsTheProgram) {
    TempWorkDir dir;
    const std::string old = "  2  5 Plyn\r\n  1  5 Mama\r\n";
    dir.write("DATA/PAMATAJ.ANO", old);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions("DATA/PAMATAJ.ANO", readOnly);

    // The start goes on with the lines; only a save would change the file, and it may not.
    const PreparedReminders prepared = prepareReminderFile();
    EXPECT_EQ(prepared.lines, (Lines{"  1  5 Mama", "  2  5 Plyn"}));
    // The file holds other lines than the list: what reads it must read it.
    EXPECT_FALSE(prepared.fileHoldsLines);
    EXPECT_EQ(prepared.file.onDisk(), versionOf(old));
    EXPECT_EQ(saveMessage({"  1  5 Mama"}), text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo "
                                                           "uložiť: chýba oprávnenie na prístup."));
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), old);
    EXPECT_EQ(fs::status("DATA/PAMATAJ.ANO").permissions(), readOnly);
    EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
}

TEST(FileFaults, TemporariesOfAKilledSaveAreRemovedAtTheNextStart) {
    TempWorkDir dir;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getppid());
    dir.write("DATA/PAMATAJ.ANO", "  1  5 Mama\r\n");
    dir.write("DATA/NASTAV.ANO", "1 1");
    const Lines left = {"PAMATAJ.ANO." + ended + ".1.tmp", "PAMATAJ.ANO." + ended + ".27.tmp",
                        "NASTAV.ANO." + ended + ".2.tmp"};
    for (const std::string& name : left) {
        dir.write("DATA" / fs::path(name), "  1  5 Ma");
    }
    // A temporary whose number is that of a running process, but which no save has written for
    // an hour: the number is an unrelated process's by now.
    const fs::path old = "DATA/PAMATAJ.ANO." + running + ".4.tmp";
    dir.write(old, "  1  5 Ma");
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Files that only look alike, and the temporary of a save that is still running.
    Lines kept = {"NASTAV.ANO",        "PAMATAJ.ANO",     "PAMATAJ.ANO." + running + ".3.tmp",
                  "PAMATAJ.ANO.7.tmp", "PAMATAJ.ANO.bak", "PAMATAJ.ANO.x.1.tmp"};
    std::sort(kept.begin(), kept.end());
    for (const std::string& name : kept) {
        if (!dir.exists("DATA" / fs::path(name))) {
            dir.write("DATA" / fs::path(name), "mine");
        }
    }
    prepareReminderFile();
    readSettingsAtStartup();
    EXPECT_EQ(namesIn("DATA"), kept);
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), "  1  5 Mama\r\n");
}

TEST(FileFaults, ASaveOverAFileThatSomeoneChangedMeanwhileReplacesNothing) {
    const std::string read = "  1  5 Mama\r\n", saved = "  1  5 Mama\r\n  2  5 Plyn\r\n";
    struct Case {
        const char* what;
        std::optional<std::string> whenRead; // nothing: there was no file
        std::optional<std::string> now;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"unchanged", read, read, true},
        {"changed by hand, to the same length", read, "  1  5 Mami\r\n", false},
        {"grown by a line", read, read + " 24 12 Vianoce\r\n", false},
        {"removed", read, std::nullopt, false},
        {"still missing", std::nullopt, std::nullopt, true},
        {"made by someone else", std::nullopt, read, false},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        fs::create_directories("DATA");
        if (c.now) {
            dir.write("DATA/PAMATAJ.ANO", *c.now);
        }
        const std::optional<FileVersion> expected =
            c.whenRead ? std::optional(versionOf(*c.whenRead)) : std::nullopt;
        EXPECT_EQ(replaceWholeFileSeeing("DATA/PAMATAJ.ANO", saved, expected).replaced, c.replaced)
            << c.what;
        const std::optional<std::string> after = dir.exists("DATA/PAMATAJ.ANO")
                                                     ? std::optional(dir.read("DATA/PAMATAJ.ANO"))
                                                     : std::nullopt;
        EXPECT_EQ(after, c.replaced ? std::optional(saved) : c.now) << c.what;
        EXPECT_EQ(namesIn("DATA"), after ? Lines{"PAMATAJ.ANO"} : Lines{}) << c.what;
    }
}

// The file arrives at a random moment of each start. The start may find nothing or the whole
// reminder, but it may not fail, nor write over what arrived.
TEST(FileFaults, AFileAppearingDuringTheStartIsReadNeverRefusedNorOverwritten) {
    TempWorkDir dir;
    const std::size_t tries = countFromEnvironment("KVETOLIK_RACE_TRIES", 20000, 20000);
    const std::string arriving = "  1  5 Mama\r\n";
    fs::create_directories("DATA");

    // One writer for all tries: in try n it waits for the start to begin, lets the delay pass
    // and moves the file into place.
    std::atomic<std::size_t> begun = 0, arrived = 0;
    std::atomic<std::int64_t> delayNanoseconds = 0;
    std::thread writer([&] {
        for (std::size_t n = 1; n <= tries; ++n) {
            while (begun < n) {
                std::this_thread::yield();
            }
            const auto until = std::chrono::steady_clock::now() +
                               std::chrono::nanoseconds(delayNanoseconds.load());
            // Spins instead of sleeping, since a sleep can overrun a delay of a few microseconds
            // by far more than its own length.
            while (std::chrono::steady_clock::now() < until) {
            }
            // The rename puts the complete file in place in one step, so a start never sees it
            // half written.
            fs::rename("incoming", "DATA/PAMATAJ.ANO");
            arrived = n;
        }
    });

    // The fixed seed gives the same random numbers in each run; the timing of the threads still
    // varies.
    std::mt19937 random(15);
    std::size_t refused = 0, lost = 0, readFirst = 0;
    std::chrono::nanoseconds window = 100us;
    for (std::size_t n = 1; n <= tries; ++n) {
        fs::remove("DATA/PAMATAJ.ANO");
        dir.write("incoming", arriving);
        // The delay runs from zero to twice the window, so it averages about one start: a window
        // of 100 microseconds gives 0 to 200,000 nanoseconds. It must be stored before begun is
        // raised, because the writer reads it right after that.
        delayNanoseconds = static_cast<std::int64_t>(random() % (2 * window.count() + 1));
        const auto begin = std::chrono::steady_clock::now();
        begun = n;
        try {
            const Lines master = prepareReminderFile().lines.toVector();
            readFirst += master.empty() ? 0 : 1;
            // An empty list is right when the file came too late to be read; part of a line never
            // is.
            EXPECT_TRUE(master.empty() || master == Lines{"  1  5 Mama"});
        } catch (const StartupError&) {
            ++refused;
        }
        // Aim the arrivals at the time one start takes.
        window = (window * 15 + (std::chrono::steady_clock::now() - begin)) / 16;
        // The file is checked, and the next try removes it and writes a new one, only after the
        // writer has finished its rename.
        while (arrived < n) {
            std::this_thread::yield();
        }
        lost += dir.read("DATA/PAMATAJ.ANO") == arriving ? 0 : 1;
    }
    writer.join();
    std::cout << tries << " starts while the file appeared: " << readFirst << " read it, "
              << refused << " refused, " << lost << " overwrote it\n";
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(lost, 0u);
    // If no start had ever read the file, the arrivals would all have come too late and the two
    // zero counts above would prove little.
    EXPECT_GT(readFirst, 0u);
}

TEST(FileFaults, AHugeSettingsFileIsReadOnlyToItsStart) {
    TempWorkDir dir;
    // A gigabyte that takes no room on the disk: a file with a hole, its first line the
    // settings text.
    dir.write("DATA/NASTAV.ANO", "0 1\r\n");
    fs::resize_file("DATA/NASTAV.ANO", std::uintmax_t(1) << 30);
    const PeakMemory memory;
    const auto begin = std::chrono::steady_clock::now();
    const std::optional<SettingsState> settings = readSettingsAtStartup();
    const auto took = std::chrono::steady_clock::now() - begin;
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->checkBox1);
    EXPECT_TRUE(settings->checkBox2);
    EXPECT_LT(memory.growthInMegabytes(), 8);
    EXPECT_LT(took, 1s);
    EXPECT_EQ(fs::file_size("DATA/NASTAV.ANO"), std::uintmax_t(1) << 30);
}

} // namespace
