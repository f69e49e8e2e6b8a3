/*
 * Runs a real TForm1 under test: the test writes data files and sets the clock, a start method
 * builds and shows the window, and the expect methods compare captions, day lists and module state
 * with a date. Files and clock must be ready before the start, because the constructor of TForm1
 * reads them. Days and weekdays in the lists are worked out with std::chrono, independently of the
 * program. The window holds Windows-1250 text, the expectations UTF-8.
 */
#include "tests/window/WindowFixture.h"

#include "data/Text.h"
#include "platform/system/Application.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace {

using namespace std::chrono;

// Nothing is validated here: 31 February gives a value whose ok() is false, which the caller has
// to check.
year_month_day ymdOf(CalendarDate date) {
    return year{date.year} / month{static_cast<unsigned>(date.month)} /
           day{static_cast<unsigned>(date.day)};
}

std::string weekdayOf(sys_days date) {
    static const char* const names[] = {"Nedeľa",  "Pondelok", "Utorok", "Streda",
                                        "Štvrtok", "Piatok",   "Sobota"};
    // c_encoding counts from Sunday as 0, hence the table's order: 30 April 2004, a Friday, has
    // index 5, Piatok.
    return names[weekday{date}.c_encoding()];
}

std::string twoForms(const char* format, CalendarDate date) {
    char text[32];
    std::snprintf(text, sizeof text, format, date.day, date.month, date.year);
    return text;
}

} // namespace

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture() {
    // The window is destroyed while the clock, the recorded messages and the work directory still
    // exist, whatever order the members are declared in.
    form_.reset();
}

void WindowFixture::writeReminders(const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    for (const auto& line : utf8Lines) {
        bytes += text::fromUtf8(line) + "\r\n";
    }
    dir_.write("DATA/PAMATAJ.ANO", bytes);
}

void WindowFixture::writeSettings(std::string_view bytes) {
    dir_.write("DATA/NASTAV.ANO", bytes);
}

void WindowFixture::setToday(int year, int month, int day, int hours, int minutes, int seconds) {
    clock_.set({year, month, day}, {hours, minutes, seconds, 0});
}

TForm1& WindowFixture::start() {
    TForm1& f = startBesideTheSort();
    f.finishStart();
    return f;
}

TForm1& WindowFixture::startBesideTheSort() {
    form_ = std::make_unique<TForm1>();
    platform::Application::instance().setMainForm(form_.get());
    form_->show();
    return *form_;
}

void WindowFixture::expectWindowShows(CalendarDate date, int dayLists) {
    const year_month_day shown = ymdOf(date);
    // Without this check the conversion below would turn 31 February 2004 into 2 March. A failed
    // ASSERT leaves only this method; the calling test goes on.
    ASSERT_TRUE(shown.ok()) << dateText(date);
    const sys_days first{shown};
    TForm1& f = form();
    const std::string panel2 = f.Panel2->caption();
    EXPECT_TRUE(panel2 == twoForms("%02d.%02d.%04d", date) || panel2 == twoForms("%d.%d.%d", date))
        << "Panel2 " << panel2 << " for " << dateText(date);
    EXPECT_EQ(utf8(f.Panel4->caption()), weekdayOf(first)) << "Panel4 for " << dateText(date);

    platform::ListBox* lists[] = {f.ListBox1, f.ListBox2, f.ListBox3, f.ListBox4};
    // dayLists must not exceed 4, the size of the array. A list without lines passes.
    for (int i = 0; i < dayLists; ++i) {
        for (const std::string& line : lists[i]->lines().toVector()) {
            SCOPED_TRACE("ListBox" + std::to_string(i + 1) + " \"" + utf8(line) + "\"");
            int day = 0;
            int month = 0;
            int prefix = 0;
            // %n is not counted in the result, so 2 means that both day and month were read.
            ASSERT_EQ(std::sscanf(line.c_str(), "%d.%d. %n", &day, &month, &prefix), 2);
            // Today to the day after are one day each; Others runs from the third day on.
            const int from = i < 3 ? i : 3;
            // Offsets in days from the shown date: for 30 April 2004, Others covers 3 to 9 May.
            const int to = i < 3 ? i : 9;
            bool found = false;
            for (int ahead = from; ahead <= to && !found; ++ahead) {
                // Adding to sys_days carries over month and year ends, so 30 April plus 1 is 1
                // May.
                const year_month_day due{first + days{ahead}};
                if (static_cast<unsigned>(due.day()) == static_cast<unsigned>(day) &&
                    static_cast<unsigned>(due.month()) == static_cast<unsigned>(month)) {
                    found = true;
                    // substr throws on a line shorter than 71 bytes; one of exactly 71 yields an
                    // empty weekday and fails the comparison.
                    ASSERT_GE(line.size(), 71u);
                    EXPECT_EQ(utf8(line.substr(71)), weekdayOf(sys_days{due}));
                }
            }
            EXPECT_TRUE(found) << "not a day of this list";
        }
    }
}

void WindowFixture::expectViewDateIs(CalendarDate date) {
    const auto& s = moduleState;
    EXPECT_EQ(s.viewDay, date.day);
    EXPECT_EQ(s.viewMonth, date.month);
    EXPECT_EQ(s.viewYear, date.year);
    EXPECT_EQ(s.leapYear, ymdOf(date).year().is_leap() ? 1 : 0);
    // encodeDate returns an optional, so a date it cannot encode fails here instead of matching 0.
    EXPECT_EQ(s.viewDate, encodeDate(date.year, date.month, date.day));
}

TForm1& WindowFixture::startWithButtons() {
    TForm1& f = start();
    f.BB13MouseMove();
    return f;
}

std::vector<std::string> WindowFixture::utf8Lines(const platform::ListBox& list) {
    std::vector<std::string> lines;
    for (const auto& line : list.lines()) {
        lines.push_back(text::toUtf8(line));
    }
    return lines;
}

std::vector<std::string> WindowFixture::checkedLines(const platform::CheckListBox& list) {
    std::vector<std::string> lines;
    for (int index = 0; index < list.lineCount(); ++index) {
        if (list.checked(index)) {
            lines.push_back(text::toUtf8(list.line(index)));
        }
    }
    return lines;
}

std::string WindowFixture::utf8(std::string_view windows1250) {
    return text::toUtf8(windows1250);
}

std::string WindowFixture::w(std::string_view utf8) {
    return text::fromUtf8(utf8);
}

std::string reminderLine(int day, int month, std::string_view utf8Text) {
    // Exactly seven characters and the terminator: 5 and 12 give "  5 12 ".
    char head[8];
    std::snprintf(head, sizeof head, "%3d%3d ", day, month);
    return head + std::string(utf8Text);
}

std::string dayLine(int day, int month, std::string_view utf8Text, std::string_view weekday) {
    constexpr std::size_t weekdayColumn = 71;
    // Counted in Windows-1250, one byte a character, as the lists count.
    std::string line =
        std::to_string(day) + "." + std::to_string(month) + ".  " + text::fromUtf8(utf8Text);
    // At most 70 bytes keeps a space before the weekday: after "30.4.  " the text may take 63.
    // Without the check, resize would cut longer text.
    if (line.size() >= weekdayColumn) {
        throw std::invalid_argument("dayLine: the text reaches the weekday column");
    }
    line.resize(weekdayColumn, ' ');
    // Padding comes before this conversion because č is one byte in Windows-1250 but two in UTF-8;
    // padding afterwards would leave the weekday a column short.
    return text::toUtf8(line) + std::string(weekday);
}
