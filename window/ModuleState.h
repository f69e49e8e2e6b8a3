#pragma once

// The state that the window's handlers share. The names and types are the ones every handler
// is written against; the initial values are the default member initialisers, and each new
// window starts from them, so tests can build one window per case.

#include "data/Calendar.h"
#include "data/DayLists.h"
#include "data/RecordReader.h"

#include <cstdint>
#include <string>

// The window's flags (the modes, remindersShown, inTray, trayIconAlternate) hold one of these.
struct Flag {
    static constexpr int off = 0;
    static constexpr int on = 1;
};

// secretClickState: how far the hidden click sequence has come.
struct SecretClick {
    static constexpr int idle = 0;
    static constexpr int weekdayDoubleClicked = 1;
    static constexpr int dateClicked = 2;
    static constexpr int buttonClicked = 3;
    static constexpr int dedicationShown = 4;
};

struct ModuleState {
    // The view date that the panels and the lists show, as a date value. Only applying a date
    // changes it: start-up and midnight, a day step, OK of date entry, a save that returns to
    // today. Every rebuild of the lists, the weekday and the date panel take it.
    DateValue viewDate = 0;
    // The date fields: the draft that the date boxes write as the user edits them, read only by
    // OK of date entry and by a day step during date entry (a new reminder's save reads the
    // boxes themselves). Applying a date sets them to it. leapYear is the flag of viewYear.
    std::int8_t viewDay = 0;
    std::int8_t viewMonth = 0;
    std::int32_t viewYear = 0;
    int leapYear = 0;
    // The date the last tick (or start-up) saw; a tick on another date moves the view to it.
    DateValue tickDate = 0;
    int monthKind = 0;
    int monthCarry = 0;
    int yearCarry = 0;

    // The view date shown, and the leap flag of its year.
    CalendarDate shownDate() const { return decodeDate(viewDate); }
    int shownLeapYear() const { return leapYearOf(shownDate().year); }

    // viewDay, viewMonth and viewYear as one date, and back.
    CalendarDate viewFields() const { return {viewYear, viewMonth, viewDay}; }
    void setViewFields(const CalendarDate& date) {
        viewYear = date.year;
        viewMonth = static_cast<std::int8_t>(date.month);
        viewDay = static_cast<std::int8_t>(date.day);
    }

    // The automatic exit: armed until a day-list line is composed or the user says "Nie".
    int remindersShown = Flag::off;
    std::int32_t exitCountdown = 8;

    // Modes of the bottom strip and the lists.
    int searchState = SearchState::off;
    int editMode = Flag::off;
    int monthViewMode = Flag::off;
    int dateEntryMode = Flag::off;
    int reviewSlideActive = Flag::off;
    unsigned slideTick = 0;

    int secretClickState = SecretClick::idle;
    int secretTicks = 0;

    std::uint8_t inTray = Flag::off;
    std::uint8_t trayIconAlternate = Flag::off;

    float titleCursor = 0;

    std::int32_t markedCount = 0;
    std::int32_t foundCount = 0;
    std::int32_t editIndex = 0;

    // recordDay, recordMonth and recordText: the last record read from the reminder file.
    RecordVariables records;

    std::string lastSearchText;
    std::string lineBuffer;
};

extern ModuleState moduleState;
