/*
 * Keeps a list of named items beside the menu's own actions, so that code can read or choose an
 * item by index or name. A choice by code triggers the same action as a choice by the user, so
 * both reach the handler through runReported. Opening goes through PopupMenus, whose system
 * version runs the menu and returns once it closes.
 */
#include "platform/controls/PopupMenu.h"

#include "platform/base/QtText.h"
#include "platform/controls/Control.h"
#include "platform/controls/ListIndex.h"
#include "platform/system/MessageBoxes.h"

#include <QAction>
#include <QPoint>

#include <stdexcept>

namespace platform {
namespace {

class SystemPopupMenus final : public PopupMenus {
public:
    void open(PopupMenu& menu, int screenX, int screenY) override {
        menu.exec(QPoint(screenX, screenY));
    }
};

} // namespace

PopupMenus& PopupMenus::system() {
    static SystemPopupMenus menus;
    return menus;
}

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {
    setToolTipsVisible(true);
}

void PopupMenu::addItem(std::string_view name, std::string_view caption, std::string_view hint,
                        ClickHandler onClick) {
    // The menu owns the action, so items_ holds a plain pointer to it.
    QAction* action = addAction(toQString(caption));
    action->setObjectName(toQString(name));
    action->setStatusTip(toQString(hint));
    action->setToolTip(toQString(hint));
    connect(action, &QAction::triggered, this,
            [handler = std::move(onClick)] { runReported(handler); });
    items_.push_back({std::string(name), action});
}

std::string PopupMenu::itemName(int index) const {
    // Checked before the cast: -1 would otherwise turn into a huge unsigned index.
    checkLineIndex(index, itemCount());
    return items_[static_cast<std::size_t>(index)].name;
}

std::string PopupMenu::itemCaption(int index) const {
    checkLineIndex(index, itemCount());
    return fromQString(items_[static_cast<std::size_t>(index)].action->text());
}

std::string PopupMenu::itemHint(int index) const {
    checkLineIndex(index, itemCount());
    // Read from the status tip because an action with an empty tool tip answers with its own text
    // instead.
    return fromQString(items_[static_cast<std::size_t>(index)].action->statusTip());
}

void PopupMenu::chooseItem(int index) {
    checkLineIndex(index, itemCount());
    items_[static_cast<std::size_t>(index)].action->trigger();
}

// With duplicate names the first item added is taken; a name that matches none throws.
void PopupMenu::chooseItem(std::string_view name) {
    for (const Item& item : items_) {
        if (item.name == name) {
            item.action->trigger();
            return;
        }
    }
    throw std::invalid_argument("PopupMenu: no item named " + std::string(name));
}

void PopupMenu::popupAt(int screenX, int screenY) {
    PopupMenus::current().open(*this, screenX, screenY);
}

void PopupMenu::popupBeside(const Control& control) {
    const QPoint at = control.menuAnchor();
    // showEvent reads the flag while popupAt runs. It is cleared after the menu closes, so a later
    // plain popupAt opens with no item chosen.
    chooseFirstOnShow_ = true;
    popupAt(at.x(), at.y());
    chooseFirstOnShow_ = false;
}

void PopupMenu::showEvent(QShowEvent* event) {
    QMenu::showEvent(event);
    if (chooseFirstOnShow_ && !items_.empty()) {
        setActiveAction(items_.front().action);
    }
}

} // namespace platform
