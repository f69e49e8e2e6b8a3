#pragma once

// The window's modes as data: what entering and leaving each one shows, hides, re-binds and
// sets. The table itself is TForm1::modeTable(), in Modes.cpp.

#include "platform/base/Handlers.h"
#include "platform/controls/Color.h"
#include "window/ModuleState.h"

#include <optional>
#include <vector>

namespace platform {
class Control;
} // namespace platform

// A group of controls that handlers show, hide or re-bind together; each group is defined once,
// in ControlGroups.cpp.
using ControlGroup = std::vector<platform::Control*>;

// The modes are not exclusive: the about panel and the exit panel lie over any mode, review
// keeps a search beside it, and the month view is a step inside date entry.
enum class Mode {
    normal,
    dateEntry,
    monthView,
    newReminder,
    edit,
    search,
    review,
    about,
    exitPanel
};

// A mode variable of the module state and the value a mode gives it.
struct ModeFlag {
    int ModuleState::*flag;
    int value;
};

// Controls whose mouse-move slot a mode points at one of the window's named handlers.
struct ModeBinding {
    ControlGroup controls;
    platform::NamedHandler handler;
};

// What entering or leaving a mode does to the window, done in this order: the flags, the
// controls hidden, BB's roles and enabled state, the bindings, the controls shown, and the few
// properties that carry a mode (the others list's colour, the edit box's width and name, BB14's
// place); the input focus moves last.
struct ModeStep {
    std::vector<ModeFlag> flags{};
    ControlGroup hidden{};
    // Whether Enter and Esc press BB ("Koniec").
    std::optional<bool> exitButtonRoles{};
    std::optional<bool> exitButtonEnabled{};
    std::vector<ModeBinding> bindings{};
    ControlGroup shown{};
    std::optional<platform::Color> othersColor{};
    std::optional<int> editBoxWidth{};
    // What a screen reader calls Edit2: the caption beside it in this mode.
    const char* editBoxNameUtf8 = nullptr;
    // BB14 stands at another place in review mode, and handlers read the mode from it.
    std::optional<int> findButtonLeft{};
    // Entering: takes the input focus as the mode opens; the control that had it gets it back
    // when the mode is left.
    platform::Control* focus = nullptr;
};

// A mode, and what entering and leaving it do. The "alone" steps follow only while the mode has
// the window to itself: no review beside it, and for review, none of the modes of the bottom
// strip (search, edit, month view, date entry).
struct ModeRow {
    Mode mode = Mode::normal;
    ModeStep enter{};
    ModeStep enterAlone{};
    ModeStep leave{};
    ModeStep leaveAlone{};
};
