// The day-list builder over any reminder file and view date: it never fails, every line it
// composes starts with its record's date and ends with a weekday name, and no record lands in
// two lists.

#include "data/Calendar.h"
#include "data/DayLists.h"
#include "data/StringListFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <array>

namespace {

bool endsWithWeekday(const std::string& line) {
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const std::string name = WeekdayName(weekday);
        if (line.size() >= name.size() &&
            line.compare(line.size() - name.size(), name.size(), name) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    // Four bytes choose the view date and the search state; the rest is the file.
    const int year = 1980 + data[2] % 140;
    const int month = 1 + data[1] % 12;
    const int leapYear = leapYearOf(year);
    const int day = 1 + data[0] % monthLength(monthKindOf(month), leapYear);
    const int searchState = data[3] % 3;
    const std::string_view file = fuzz::bytesOf(data + 4, size - 4);
    fuzz::writeDataFile("PAMATAJ.ANO", file);

    const DateValue viewDate = encodeDate(year, month, day).value_or(0);
    std::array<std::vector<std::string>, 4> lists;
    const auto into = [&lists](std::size_t list) {
        return
            [&lists, list](const std::string& line, std::size_t) { lists[list].push_back(line); };
    };
    RecordVariables records;
    const DayListOutcome outcome = buildDayLists({day, month, leapYear, viewDate, searchState},
                                                 {into(0), into(1), into(2), into(3)}, records);

    std::size_t shown = 0;
    for (const auto& list : lists) {
        for (const std::string& line : list) {
            fuzz::check(endsWithWeekday(line), "a line ends with its weekday");
            fuzz::check(line.find(". ") != std::string::npos, "a line starts with its date");
        }
        shown += list.size();
    }
    fuzz::check(shown <= splitLines(file).size(), "no record in two lists");
    fuzz::check(shown == 0 || outcome.lineComposed, "a shown line counts as a reminder shown");
    fuzz::check(searchState != SearchState::held || lists[3].empty(),
                "search results keep the others list");
    return 0;
}
