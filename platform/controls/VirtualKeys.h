#pragma once

// Qt's key numbers as the Windows virtual-key numbers that key-down handlers take.

#include "platform/base/KeyCodes.h"

#include <Qt>

namespace platform {

// 0 for a key that has no such number here.
inline int virtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return qtKey; // the same numbers as ASCII digits and capitals
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return keys::f1 + (qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return keys::back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return keys::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::enter;
    case Qt::Key_Shift:
        return keys::shift;
    case Qt::Key_Control:
        return keys::control;
    case Qt::Key_Alt:
        return keys::alt;
    case Qt::Key_Escape:
        return keys::escape;
    case Qt::Key_Space:
        return keys::space;
    case Qt::Key_PageUp:
        return keys::pageUp;
    case Qt::Key_PageDown:
        return keys::pageDown;
    case Qt::Key_End:
        return keys::end;
    case Qt::Key_Home:
        return keys::home;
    case Qt::Key_Left:
        return keys::left;
    case Qt::Key_Up:
        return keys::up;
    case Qt::Key_Right:
        return keys::right;
    case Qt::Key_Down:
        return keys::down;
    case Qt::Key_Insert:
        return keys::insert;
    case Qt::Key_Delete:
        return keys::del;
    default:
        return 0;
    }
}

} // namespace platform
