#pragma once

// The one window of the program. Its handlers are split by subsystem: window/ holds start-up,
// the timer tick, the tray icon, the status line and the panels; navigation/, editing/,
// review/ and printing/ hold theirs.

#include "Form.h"
#include "ModuleState.h"
#include "ui_Kvetolik.h"

#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PopupMenu;
class Timer;
} // namespace platform

class TForm1 : public platform::Form, public Ui::TForm1 {
    Q_OBJECT
public:
    // Runs the start-up sequence. Throws StartupError when the reminder file can be neither
    // read nor created: the program must not run over a file it could not read.
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // Raised after construction: installs the minimise hook.
    void FormCreate();

    void BBClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void All();

    // Empties nothing: appends the lines of the view date to the four day lists.
    void RebuildDayLists();

    platform::Timer* Timer1 = nullptr;
    platform::PopupMenu* PopupMenu1 = nullptr;
    platform::PopupMenu* PopupMenu2 = nullptr;
    platform::PopupMenu* PopupMenu3 = nullptr;
    platform::PopupMenu* PopupMenu4 = nullptr;
    platform::PopupMenu* PopupMenu5 = nullptr;
    platform::PopupMenu* PopupMenu6 = nullptr;

    // The control groups that modes show and hide together.
    std::vector<QWidget*> commandButtons() const;
    std::vector<QWidget*> dateBoxes() const;
    std::vector<QWidget*> newReminderControls() const;
    std::vector<QWidget*> reviewControls() const;
    std::vector<QWidget*> findControls() const;

private:
    void bindEvents();
    void createMenus();
    void startUp();
    void loadMasterList();
    void applySettings();
};

// The window of the running program; the tray and the general handlers reach it here.
extern TForm1* Form1;

void showGroup(const std::vector<QWidget*>& group);
void hideGroup(const std::vector<QWidget*>& group);
