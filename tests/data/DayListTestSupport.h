/*
 * Collects what the day-list builder hands out, so that tests can compare whole lists, and makes
 * the view of a given date.
 */
#pragma once

#include "data/Calendar.h"
#include "data/DayLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The four lists as vectors, filled through the sinks the window would hand in.
struct CollectedLists {
    std::vector<std::string> today, tomorrow, dayAfterTomorrow, others;

    // The lambdas hold this, so the object must outlive the sinks and stay in place. Repeated
    // builds append.
    DayListSinks sinks() {
        return {[this](const std::string& l, std::size_t) { today.push_back(l); },
                [this](const std::string& l, std::size_t) { tomorrow.push_back(l); },
                [this](const std::string& l, std::size_t) { dayAfterTomorrow.push_back(l); },
                [this](const std::string& l, std::size_t) { others.push_back(l); }};
    }
    std::size_t total() const {
        return today.size() + tomorrow.size() + dayAfterTomorrow.size() + others.size();
    }
};

inline DayListView viewOf(int year, int month, int day, int searchState = SearchState::off) {
    const std::optional<DateValue> date = encodeDate(year, month, day);
    // A date that does not exist fails the test without stopping it; the view then carries date 0.
    EXPECT_TRUE(date.has_value());
    return {day, month, leapYearOf(year), date.value_or(0), searchState};
}
