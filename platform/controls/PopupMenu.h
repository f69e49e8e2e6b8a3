#pragma once

#include "platform/base/Handlers.h"
#include "platform/base/Seam.h"

#include <QMenu>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Control;
class PopupMenu;

// How a menu is opened; tests stand in one that chooses an item for the user.
class PopupMenus : public Seam<PopupMenus> {
public:
    virtual ~PopupMenus() = default;
    // Shows the menu at a screen position and returns when it closes.
    virtual void open(PopupMenu& menu, int screenX, int screenY) = 0;

private:
    friend class Seam<PopupMenus>;
    static PopupMenus& system();
};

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

    // Opens the menu at a screen position and returns when it closes.
    void popupAt(int screenX, int screenY);
    // Opens the menu next to the control, as a key opens it, with its first item chosen so
    // that a screen reader names it and Enter takes it; returns when the menu closes.
    void popupBeside(const Control& control);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool chooseFirstOnShow_ = false;
    struct Item {
        std::string name;
        QAction* action;
    };
    std::vector<Item> items_;
};

} // namespace platform
