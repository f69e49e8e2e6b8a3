# Splits the form description into the controls the window shows as it starts and those it
# hides by design, which only later modes show; the window builds the second part after its
# first paint. Kvetolik.ui stays the one description of both.
#
# cmake -DFORM=Kvetolik.ui -DOUT=<folder> -P SplitForm.cmake writes:
#   KvetolikFirst.ui  the form with its controls shown at start (class TForm1)
#   KvetolikLater.ui  the controls hidden by design, on the same form (class TForm1Later)
#   KvetolikOrder.h   every top-level control in the description's order, and its part
#   KvetolikWhole.ui  the whole form as one (class TForm1Whole), which the tests hold the two
#                     parts against
#
# The description is the one the form editor writes: each top-level control starts with a line
# "  <widget" and ends with a line "  </widget>", and a control hidden by design carries its
# own visible property one level in.

cmake_minimum_required(VERSION 3.25)

file(READ "${FORM}" form)

string(FIND "${form}" "\n  <widget " first_control)
string(FIND "${form}" "\n </widget>\n <customwidgets>" form_end)
if(first_control LESS 0 OR form_end LESS first_control)
    message(FATAL_ERROR "${FORM}: no top-level controls where the form editor writes them")
endif()
math(EXPR head_length "${first_control} + 1")
string(SUBSTRING "${form}" 0 ${head_length} head)
math(EXPR tail_start "${form_end} + 1")
string(SUBSTRING "${form}" ${tail_start} -1 tail)
math(EXPR body_length "${form_end} - ${first_control}")
string(SUBSTRING "${form}" ${first_control} ${body_length} rest)
string(APPEND rest "\n")

set(first_part "")
set(later_part "")
set(order "")
set(count 0)
set(closing "\n  </widget>\n")
string(LENGTH "${closing}" closing_length)
while(TRUE)
    string(FIND "${rest}" "\n  <widget " start)
    if(start LESS 0)
        break()
    endif()
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "${closing}" end)
    if(end LESS 0)
        message(FATAL_ERROR "${FORM}: a top-level control without its end")
    endif()
    math(EXPR length "${end} + ${closing_length}")
    string(SUBSTRING "${rest}" 0 ${length} control)
    math(EXPR length "${length} - 1")
    string(SUBSTRING "${rest}" ${length} -1 rest)

    if(NOT control MATCHES "^  <widget class=\"[^\"]+\" name=\"([A-Za-z0-9_]+)\">")
        message(FATAL_ERROR "${FORM}: a top-level control without a name")
    endif()
    set(name ${CMAKE_MATCH_1})
    string(FIND "${control}" "\n   <property name=\"visible\">\n    <bool>false</bool>" hidden)
    if(hidden LESS 0)
        string(APPEND first_part "${control}")
        string(APPEND order "    {\"${name}\", false},\n")
    else()
        string(APPEND later_part "${control}")
        string(APPEND order "    {\"${name}\", true},\n")
    endif()
    math(EXPR count "${count} + 1")
endwhile()
if(first_part STREQUAL "" OR later_part STREQUAL "")
    message(FATAL_ERROR "${FORM}: expected controls both shown and hidden at start")
endif()

set(later_head "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n")
string(APPEND later_head " <class>TForm1Later</class>\n <widget class=\"QWidget\" name=\"Form1\">\n")

# Written only when they change, so that a new run of the split does not rebuild the window.
function(write_if_changed path content)
    if(EXISTS "${path}")
        file(READ "${path}" old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${content}")
endfunction()

write_if_changed("${OUT}/KvetolikFirst.ui" "${head}${first_part}${tail}")
write_if_changed("${OUT}/KvetolikLater.ui" "${later_head}${later_part}${tail}")
string(REPLACE "<class>TForm1</class>" "<class>TForm1Whole</class>" whole "${form}")
write_if_changed("${OUT}/KvetolikWhole.ui" "${whole}")
write_if_changed("${OUT}/KvetolikOrder.h" "#pragma once

// Made by the build from window/Kvetolik.ui: the form's top-level controls in the order of its
// description, which is the order they lie in, one over the other, and the order of the
// keyboard's focus; and whether each is built after the window's first paint.

#include <array>

struct FormPlace {
    const char* name;
    bool builtLater;
};

inline constexpr std::array<FormPlace, ${count}> formPlaces{{
${order}}};
")
