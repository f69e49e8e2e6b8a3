#include "window/Kvetolik.h"

#include <algorithm>
#include <utility>
#include <vector>

// The keys of the window's commands, each on the button whose command it gives, whose hint
// shows it. Tab, Enter, Esc, Insert and Delete keep their meaning; none of these keys is one
// that Qt's boxes or the usual desktops take for themselves.

namespace {

// The keys of the commands and their buttons, some of which are built after the first paint.
const std::vector<std::pair<const char*, platform::Button * TForm1::*>>& commandKeys() {
    static const std::vector<std::pair<const char*, platform::Button * TForm1::*>> commands{
        {"Ctrl+N", &TForm1::BB7},     // new reminder
        {"Ctrl+F", &TForm1::BB14},    // find
        {"Ctrl+G", &TForm1::BB3},     // go to date
        {"Alt+Left", &TForm1::BB1},   // a day back
        {"Alt+Right", &TForm1::BB2},  // a day forward
        {"Alt+Home", &TForm1::BB6},   // back to today
        {"Ctrl+R", &TForm1::BB11},    // review and delete
        {"Ctrl+P", &TForm1::BitBtn2}, // the print menu, next to its button
        {"F1", &TForm1::BitBtn1},     // about
        {"Ctrl+M", &TForm1::M},       // the month view
    };
    return commands;
}

} // namespace

void TForm1::bindKeys() {
    for (const auto& command : commandKeys()) {
        platform::Button* TForm1::*const button = command.second;
        if (button == &TForm1::M) {
            continue;
        }
        addKeys(command.first, [this, button] { pressCommand(*(this->*button)); });
    }
    // The month view is a step of date entry: the key opens date entry first where need be.
    addKeys("Ctrl+M", [this] {
        if (!M->canBePressed()) {
            pressCommand(*BB3);
        }
        pressCommand(*M);
    });
    addKeys("F6", [this] { focusNextList(true); });
    addKeys("Shift+F6", [this] { focusNextList(false); });
    markCommandKeys();
}

void TForm1::markCommandKeys() {
    for (const auto& [keys, button] : commandKeys()) {
        if (platform::Button* built = this->*button) {
            built->setKeys(keys);
        }
    }
}

bool TForm1::pressCommand(platform::Button& button) {
    // The banner covers the command buttons while the mouse over it would bring them up.
    const ControlGroup buttons = commandButtons();
    const bool commandButton = std::find(buttons.begin(), buttons.end(), &button) != buttons.end();
    if (!button.canBePressed() && commandButton && Panel1->isVisibleTo(this) &&
        Panel1->onMouseMove.name == "BB13MouseMove") {
        showCommandButtons();
    }
    if (!button.canBePressed()) {
        return false;
    }
    button.press();
    return true;
}

void TForm1::focusNextList(bool forward) {
    std::vector<platform::ListBox*> lists{ListBox1, ListBox2, ListBox3, ListBox4, ListBox5};
    std::erase_if(lists, [this](const platform::ListBox* list) {
        return !list->isVisibleTo(this) || !list->isEnabled();
    });
    if (lists.empty()) {
        return;
    }
    QWidget* const focus = focusWidget();
    const auto at = std::find(lists.begin(), lists.end(), focus);
    platform::ListBox* next = nullptr;
    if (at == lists.end()) {
        focusBeforeLists_ = focus;
        next = forward ? lists.front() : lists.back();
    } else if (forward && at + 1 != lists.end()) {
        next = *(at + 1);
    } else if (!forward && at != lists.begin()) {
        next = *(at - 1);
    }
    if (next == nullptr) {
        // Past the last list the focus goes back where it came from, or on as Tab takes it.
        QWidget* const before = focusBeforeLists_;
        if (before != nullptr && before->isVisibleTo(this) && before->isEnabled()) {
            before->setFocus(Qt::OtherFocusReason);
        } else {
            focusNextPrevChild(forward);
        }
        return;
    }
    next->setFocus(Qt::OtherFocusReason);
    // The line in focus is the selected one, which Enter, Delete and the menu act on.
    if (next->selectedIndex() < 0 && next->lineCount() > 0) {
        next->setSelectedIndex(std::max(0, next->currentIndex().row()));
    }
}
