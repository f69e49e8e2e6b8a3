// Other programs write the reminder file while saves run: one that rewrites it in place with a
// pause, one that appends a line every few milliseconds, one that saves as editors do (a file of
// its own renamed over it). Afterwards every line that either side wrote is counted.

#include "data/ReminderFile.h"
#include "data/StringListFile.h"
#include "tests/data/TestList.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <poll.h>
#include <random>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Lines = std::vector<std::string>;

const fs::path reminders = "DATA/PAMATAJ.ANO";

std::string readFile(const fs::path& file) {
    const FileContent content = readWholeFile(file);
    return content.bytes.value_or("");
}

Lines numbered(const std::string& what, std::size_t count) {
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(" 12  5 " + what + " " + std::to_string(i));
    }
    return lines;
}

// The list made of the file as a start makes it.
TestList loadedList(ReminderFile& file) {
    TestList list;
    const std::string bytes = readFile(reminders);
    list.lines = splitLines(bytes, EmptyLines::drop);
    file.loaded(versionOf(bytes), LineBase::of(list.lines));
    return list;
}

// The lines that are missing from the file, and those it holds that nobody wrote, as a
// multiset difference.
struct Count {
    std::size_t lost = 0;
    std::size_t unexpected = 0;
    // A few of either, for the failure message.
    std::string examples;
};
Count compare(const Lines& expected, const Lines& actual) {
    std::map<std::string, long> balance;
    for (const std::string& line : expected) {
        ++balance[line];
    }
    for (const std::string& line : actual) {
        --balance[line];
    }
    Count count;
    for (const auto& [line, left] : balance) {
        (left > 0 ? count.lost : count.unexpected) += static_cast<std::size_t>(std::abs(left));
        if (left != 0 && count.examples.size() < 300) {
            count.examples += (left > 0 ? " lost: " : " unexpected: ") + line;
        }
    }
    return count;
}

// Another program, in a process of its own, until it is told to stop; then it gives the lines
// it wrote, one a line, through a pipe.
class Writer {
public:
    template <class Work> explicit Writer(Work work) {
        int stop[2], result[2];
        if (::pipe(stop) != 0 || ::pipe(result) != 0) {
            throw std::runtime_error("pipe");
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(stop[1]);
            ::close(result[0]);
            Lines written;
            const auto stopped = [fd = stop[0]] {
                pollfd ready{fd, POLLIN, 0};
                return ::poll(&ready, 1, 0) > 0;
            };
            work(written, stopped);
            std::string out;
            for (const std::string& line : written) {
                out += line + "\n";
            }
            for (std::size_t done = 0; done < out.size();) {
                const ssize_t count = ::write(result[1], out.data() + done, out.size() - done);
                if (count <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(count);
            }
            _exit(0);
        }
        ::close(stop[0]);
        ::close(result[1]);
        stop_ = stop[1];
        result_ = result[0];
    }
    ~Writer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    Lines stop() {
        ::close(stop_);
        std::string in;
        char buffer[65536];
        for (ssize_t count; (count = ::read(result_, buffer, sizeof buffer)) > 0;) {
            in.append(buffer, static_cast<std::size_t>(count));
        }
        ::close(result_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return splitLines(in, EmptyLines::drop);
    }

private:
    pid_t pid_ = -1;
    int stop_ = -1;
    int result_ = -1;
};

void writeAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count <= 0) {
            _exit(3);
        }
        done += static_cast<std::size_t>(count);
    }
}

// Appends a line, as `echo >> file` does: open, write, close.
void appendLine(const std::string& line) {
    const int fd = ::open(reminders.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0) {
        _exit(2);
    }
    writeAll(fd, line + "\r\n");
    ::close(fd);
}

TEST(ConcurrentWriters, ASaveDuringAnInPlaceRewriteWaitsForItAndKeepsEveryLine) {
    TempWorkDir dir;
    const Lines before = numbered("Riadok", 1001);
    const std::string bytes = joinLines(before);
    dir.write(reminders, bytes);
    ReminderFile file(reminders);
    TestList list = loadedList(file);

    // The other program truncates the file, writes 40 % of it, pauses and writes the rest.
    int written[2];
    ASSERT_EQ(::pipe(written), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(reminders.c_str(), O_WRONLY | O_TRUNC);
        writeAll(fd, std::string_view(bytes).substr(0, bytes.size() * 2 / 5));
        writeAll(written[1], "x");
        std::this_thread::sleep_for(1500ms);
        writeAll(fd, std::string_view(bytes).substr(bytes.size() * 2 / 5));
        ::close(fd);
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(written[0], &signal, 1), 1);
    // The user saves a reminder during the pause.
    list.lines.push_back(" 30  4 Nová");
    const auto begin = std::chrono::steady_clock::now();
    file.save(list);
    const auto took = std::chrono::steady_clock::now() - begin;
    ::waitpid(writer, nullptr, 0);

    Lines expected = before;
    expected.push_back(" 30  4 Nová");
    const Count count = compare(expected, splitLines(dir.read(reminders), EmptyLines::drop));
    EXPECT_EQ(count.lost, 0u);
    EXPECT_EQ(count.unexpected, 0u);
    EXPECT_EQ(compare(expected, list.lines).lost, 0u);
    // It waited for the writer rather than take half of the file.
    EXPECT_GT(took, 1s);
    EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
}

struct Race {
    const char* what;
    std::size_t fileLines;
    // The saves the window makes while the other program writes.
    std::size_t saves;
    std::size_t sanitizedSaves;
};

// The window's side: saves a moment apart that each add a line of its own, and every fourth
// also delete one that an earlier save added. Gives the lines the file must hold of its own.
Lines saveAgainAndAgain(ReminderFile& file, TestList& list, const Race& race, std::size_t& failed,
                        const std::function<void()>& beforeSave = {}) {
    const std::size_t saves =
        countFromEnvironment("KVETOLIK_RACE_SAVES", race.saves, race.sanitizedSaves);
    Lines own;
    std::mt19937 random(15);
    for (std::size_t save = 0; save < saves; ++save) {
        const std::string line = " 30  4 Okno " + std::to_string(save);
        list.lines.push_back(line);
        own.push_back(line);
        if (save % 4 == 3) {
            const std::string gone = own[random() % own.size()];
            own.erase(std::find(own.begin(), own.end(), gone));
            list.lines.erase(std::find(list.lines.begin(), list.lines.end(), gone));
        }
        // A moment between two saves, as between a user's, for the other program to write in.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        if (beforeSave) {
            beforeSave();
        }
        try {
            file.save(list);
        } catch (const FileError&) {
            ++failed;
        }
    }
    return own;
}

void expectEveryLine(const Race& race, const Lines& before, const Lines& own, const Lines& theirs,
                     std::size_t failed) {
    Lines expected = before;
    expected.insert(expected.end(), own.begin(), own.end());
    expected.insert(expected.end(), theirs.begin(), theirs.end());
    const Count count = compare(expected, splitLines(readFile(reminders), EmptyLines::drop));
    std::cout << race.what << ": " << own.size() << " lines of the window's own left of its saves, "
              << theirs.size() << " written by the other program, " << failed << " saves failed, "
              << count.lost << " lines lost, " << count.unexpected << " unexpected\n";
    EXPECT_EQ(failed, 0u) << race.what;
    EXPECT_EQ(count.lost, 0u) << race.what << count.examples;
    EXPECT_EQ(count.unexpected, 0u) << race.what << count.examples;
    EXPECT_GT(theirs.size(), 50u) << race.what << ": the other program must have been at work";
}

TEST(ConcurrentWriters, AnAppenderLosesNoLineToTheSaves) {
    struct AppenderRace : Race {
        // The appender's pause between two lines, drawn from 0 to this.
        std::chrono::milliseconds longestPause;
        bool fixed;
    };
    const AppenderRace races[] = {
        {{"a line every 0-20 ms on 1,000 lines", 1000, 500, 100}, 20ms, false},
        {{"a line every 10 ms on 20,000 lines", 20000, 200, 40}, 10ms, true},
    };
    for (const AppenderRace& race : races) {
        TempWorkDir dir;
        const Lines before = numbered("Riadok", race.fileLines);
        dir.write(reminders, joinLines(before));
        ReminderFile file(reminders);
        TestList list = loadedList(file);

        Writer appender([&race](Lines& written, const auto& stopped) {
            std::mt19937 random(static_cast<unsigned>(::getpid()));
            while (!stopped()) {
                const std::string line = "  7  7 Pripojené " + std::to_string(written.size());
                appendLine(line);
                written.push_back(line);
                const auto pause =
                    race.fixed
                        ? race.longestPause
                        : std::chrono::milliseconds(random() % (race.longestPause.count() + 1));
                std::this_thread::sleep_for(pause);
            }
        });
        std::size_t failed = 0;
        const Lines own = saveAgainAndAgain(file, list, race, failed);
        const Lines theirs = appender.stop();
        expectEveryLine(race, before, own, theirs, failed);
    }
}

TEST(ConcurrentWriters, AnEditorStyleSaveAtTheMomentOfTheSaveLosesNoLine) {
    const Race race{"an editor's save the moment the window's temporary appears", 1000, 500, 100};
    TempWorkDir dir;
    const Lines before = numbered("Riadok", race.fileLines);
    dir.write(reminders, joinLines(before));
    ReminderFile file(reminders);
    TestList list = loadedList(file);

    // The other program saves as an editor does, once for each save of the window's, the
    // moment that save's temporary appears: it reads the file, writes it with a line more to a file
    // of its own and moves that into place. A plain rename could put its file over one the window
    // saved after the editor read the file, which would be the editor's loss, not the window's; so
    // it swaps its file in and, when it finds it displaced something else than it read, swaps that
    // back and drops its line. What is lost then is the window's doing.
    int armed[2];
    ASSERT_EQ(::pipe(armed), 0);
    Writer editor([armed](Lines& written, const auto& stopped) {
        const int watch = ::inotify_init1(IN_NONBLOCK);
        ::inotify_add_watch(watch, "DATA", IN_CREATE);
        const std::string own = ".editor~";
        bool waiting = false;
        while (!stopped()) {
            pollfd ready[2] = {{watch, POLLIN, 0}, {armed[0], POLLIN, 0}};
            if (::poll(ready, 2, 20) <= 0) {
                continue;
            }
            if ((ready[1].revents & POLLIN) != 0) {
                char go = 0;
                waiting = ::read(armed[0], &go, 1) == 1 || waiting;
            }
            if ((ready[0].revents & POLLIN) == 0) {
                continue;
            }
            alignas(inotify_event) char buffer[4096];
            bool temporary = false;
            for (ssize_t count = ::read(watch, buffer, sizeof buffer); count > 0;
                 count = ::read(watch, buffer, sizeof buffer)) {
                for (char* at = buffer; at < buffer + count;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    temporary = temporary || std::string_view(event->name).ends_with(".tmp");
                    at += sizeof(inotify_event) + event->len;
                }
            }
            if (!temporary || !waiting) {
                continue;
            }
            waiting = false;
            const std::string read = readFile(reminders);
            const std::string line = "  8  8 Editor " + std::to_string(written.size());
            const fs::path mine = "DATA/PAMATAJ.ANO" + own;
            {
                const int fd = ::open(mine.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                writeAll(fd, read + line + "\r\n");
                ::close(fd);
            }
            if (::renameat2(AT_FDCWD, mine.c_str(), AT_FDCWD, reminders.c_str(), RENAME_EXCHANGE) !=
                0) {
                _exit(4);
            }
            if (readFile(mine) == read) {
                written.push_back(line);
            } else {
                ::renameat2(AT_FDCWD, mine.c_str(), AT_FDCWD, reminders.c_str(), RENAME_EXCHANGE);
            }
            ::unlink(mine.c_str());
        }
        ::close(watch);
    });
    std::size_t failed = 0;
    const Lines own = saveAgainAndAgain(file, list, race, failed, [&] { writeAll(armed[1], "x"); });
    const Lines theirs = editor.stop();
    expectEveryLine(race, before, own, theirs, failed);
}

} // namespace
