/*
 * Keeps a menu's items in the order they were added and lets them be read by index or chosen by
 * index or name. Choosing triggers the item's QAction, so a choice made in code reaches the
 * handler by the same signal as a click. The answer a test sets is shared by all menus and stays
 * until it is cleared.
 */
#include "PopupMenu.h"

#include "ErrorReport.h"
#include "ListIndex.h"
#include "QtText.h"

#include <QAction>
#include <QPoint>

#include <optional>
#include <stdexcept>

namespace platform {
namespace {

// The item a test has the next menus choose ("" for none), while it is set.
std::optional<std::string>& answerForTests() {
    static std::optional<std::string> answer;
    return answer;
}

} // namespace

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {
    setToolTipsVisible(true);
}

void PopupMenu::addItem(std::string_view name, std::string_view caption, std::string_view hint,
                        ClickHandler onClick) {
    QAction* action = addAction(toQString(caption));
    action->setObjectName(toQString(name));
    action->setStatusTip(toQString(hint));
    action->setToolTip(toQString(hint));
    connect(action, &QAction::triggered, this,
            [handler = std::move(onClick)] { runReported(handler); });
    // The menu owns the action that addAction made, so the plain pointer stays good as long as the
    // action is not deleted separately.
    items_.push_back({std::string(name), action});
}

std::string PopupMenu::itemName(int index) const {
    checkLineIndex(index, itemCount());
    return items_[static_cast<std::size_t>(index)].name;
}

std::string PopupMenu::itemCaption(int index) const {
    checkLineIndex(index, itemCount());
    return fromQString(items_[static_cast<std::size_t>(index)].action->text());
}

std::string PopupMenu::itemHint(int index) const {
    checkLineIndex(index, itemCount());
    return fromQString(items_[static_cast<std::size_t>(index)].action->statusTip());
}

void PopupMenu::chooseItem(int index) {
    checkLineIndex(index, itemCount());
    items_[static_cast<std::size_t>(index)].action->trigger();
}

void PopupMenu::chooseItem(std::string_view name) {
    // Searches in the order of adding: of two items with the same name, the first is chosen.
    for (const Item& item : items_) {
        if (item.name == name) {
            item.action->trigger();
            return;
        }
    }
    throw std::invalid_argument("PopupMenu: no item named " + std::string(name));
}

void PopupMenu::popupAt(int screenX, int screenY) {
    ++timesOpened_;
    // Asks whether an answer is set, not whether it has text: "" is a set answer, which returns
    // without choosing or opening anything.
    if (const std::optional<std::string>& answer = answerForTests()) {
        if (!answer->empty()) {
            chooseItem(*answer);
        }
        return;
    }
    exec(QPoint(screenX, screenY));
}

void PopupMenu::setAnswerForTests(std::string itemName) {
    answerForTests() = std::move(itemName);
}

void PopupMenu::clearAnswerForTests() {
    answerForTests().reset();
}

} // namespace platform
