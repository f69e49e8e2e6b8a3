#pragma once

#include "Handlers.h"

#include <QMenu>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A popup menu of named items with Windows-1250 captions ("&" marks the access key) and hints.
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void addItem(std::string_view name, std::string_view caption, std::string_view hint,
                 ClickHandler onClick);
    int itemCount() const { return static_cast<int>(items_.size()); }
    std::string itemName(int index) const;
    std::string itemCaption(int index) const;
    std::string itemHint(int index) const;
    // Runs the item's handler as a choice by the user would (through the error report).
    void chooseItem(int index);
    void chooseItem(std::string_view name);

    // Opens the menu at a screen position and returns when it closes; a test can answer it
    // instead (see setAnswerForTests).
    void popupAt(int screenX, int screenY);

    // While set, popupAt does not open the menu but chooses the named item (or nothing for an
    // empty name) and records that it was opened.
    static void setAnswerForTests(std::string itemName);
    static void clearAnswerForTests();
    int timesOpened() const { return timesOpened_; }

private:
    struct Item {
        std::string name;
        QAction* action;
    };
    std::vector<Item> items_;
    int timesOpened_ = 0;
};

} // namespace platform
