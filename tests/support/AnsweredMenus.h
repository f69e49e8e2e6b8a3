#pragma once

#include "platform/controls/PopupMenu.h"
#include "tests/support/StandIn.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Popup menus that do not open: each one the program opens chooses the item named by answer,
// as the user would, or closes without a choice while answer is empty.
class AnsweredMenus final : public StandIn<platform::PopupMenus> {
public:
    void open(platform::PopupMenu& menu, int screenX, int screenY) override {
        opened.push_back(&menu);
        lastPosition = {screenX, screenY};
        if (!answer.empty()) {
            menu.chooseItem(answer);
        }
    }

    int timesOpened(const platform::PopupMenu& menu) const {
        return static_cast<int>(std::count(opened.begin(), opened.end(), &menu));
    }

    std::string answer;
    std::vector<const platform::PopupMenu*> opened;
    // Where, on the screen, the last menu opened.
    std::pair<int, int> lastPosition{-1, -1};
};
