// A save killed at any moment: the reminder file is always the old or the new list, whole, and
// what the killed save left beside it is gone after the next start.

#include "data/Paths.h"
#include "data/ReminderFile.h"
#include "data/StringListFile.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestCounts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

Lines largeList(char letter, std::size_t count) {
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(" 12  5 " + std::string(1, letter) + " pripomienka " + std::to_string(i));
    }
    return lines;
}

// A list that holds what it is given; it is the only writer of the file.
class GivenList final : public ReminderFile::List {
public:
    const Lines* lines = nullptr;
    const PackedLines& linesToSave() const override { return packed_ = PackedLines(*lines); }
    void carry(const LineBase&, const PackedLines&) override { std::abort(); }

private:
    mutable PackedLines packed_;
};

ReminderFile loadedFile() {
    ReminderFile file(hostPath(reminderFilePath));
    const std::string bytes = readWholeFile(file.path()).bytes.value_or("");
    file.loaded(versionOf(bytes), LineBase::of(splitLines(bytes, EmptyLines::drop)));
    return file;
}

// Saves the two lists in turn, as the window saves, until it is killed.
[[noreturn]] void saveForEver(const Lines& first, const Lines& second) {
    try {
        ReminderFile file = loadedFile();
        GivenList list;
        for (;;) {
            list.lines = &first;
            file.save(list);
            list.lines = &second;
            file.save(list);
        }
    } catch (...) {
    }
    _exit(1);
}

TEST(CrashSafeSave, EveryKillLeavesTheOldOrTheNewFileAndTheNextStartClearsUp) {
    const std::size_t kills = countFromEnvironment("KVETOLIK_KILL_COUNT", 1000, 200);
    TempWorkDir dir;
    const Lines a = largeList('a', 12000);
    const Lines b = largeList('b', 10000);
    const std::string aBytes = joinLines(a), bBytes = joinLines(b);
    dir.write("DATA/PAMATAJ.ANO", aBytes);

    // The kills spread over about three saves.
    const auto begin = std::chrono::steady_clock::now();
    {
        ReminderFile file = loadedFile();
        GivenList list;
        list.lines = &a;
        file.save(list);
    }
    const auto oneSave = std::chrono::steady_clock::now() - begin;
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(3 * oneSave);

    std::mt19937 random(15);
    std::size_t changed = 0, leftTemporaries = 0;
    for (std::size_t kill = 1; kill <= kills; ++kill) {
        const bool wasA = dir.read("DATA/PAMATAJ.ANO") == aBytes;
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            saveForEver(wasA ? b : a, wasA ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (spread.count() + 1)));
        ::kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself at kill " << kill;

        const std::string after = dir.read("DATA/PAMATAJ.ANO");
        ASSERT_TRUE(after == aBytes || after == bBytes)
            << "kill " << kill << " left a file of " << after.size() << " bytes";
        changed += (after == aBytes) != wasA ? 1 : 0;
        leftTemporaries += namesIn("DATA").size() > 1 ? 1 : 0;
        // What the next start does before it reads the file.
        removeStaleTemporaries(hostPath(reminderFilePath));
        ASSERT_EQ(namesIn("DATA").size(), 1u) << "kill " << kill;
    }
    std::cout << kills << " kills during saves of " << a.size() << " and " << b.size()
              << " lines (one save "
              << std::chrono::duration_cast<std::chrono::microseconds>(oneSave).count()
              << " us): the file was whole after every one, the new list after " << changed << "; "
              << leftTemporaries << " left a temporary, each removed by the next start\n";
    // The kills must have met saves at work, or they prove nothing.
    EXPECT_GT(changed, kills / 10);
    EXPECT_GT(kills - changed, kills / 10);
}

} // namespace
