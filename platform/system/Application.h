#pragma once

#include "platform/base/Handlers.h"

#include <string>
#include <string_view>

class QFont;
class QWidget;

namespace platform {

// The running program as the host shows it: its title (the text of the task-bar entry and of
// the notification-area tip; on X11 the window's icon name), the minimise event, and restore.
class Application {
public:
    static Application& instance();

    void setTitle(std::string_view windows1250);
    const std::string& title() const { return title_; }

    // The main window, held as a widget: the controls are built on this object, not under it.
    void setMainForm(QWidget* form);
    // Hands the title to the main form's icon, which is in sight again.
    void showTitle();
    QWidget* mainForm() const { return mainForm_; }
    // The window a modal box or dialog belongs to: the active one, or else the main window, so
    // that a window that stays on top does not hide it.
    static QWidget* dialogOwner();

    // Runs after the main window was minimised by the user or the system.
    ClickHandler onMinimize;
    void minimize();
    void restore();

    // Font substitutes for the families the form asks for: the metric-compatible Liberation
    // fonts, and DejaVu Sans for Tahoma. Called once by main and by the window tests.
    static void installFontSubstitutes();
    // The font with a family that is installed: where its one family is missing and has
    // substitutes, the first installed substitute and the installed ones after it. Qt would
    // land on the same face through the substitutes, but only after asking the font
    // configuration for the missing family's own fall-backs, and with a missing substitute
    // still in the request, for the face's as well. Each family is looked up once; GUI thread
    // only.
    static QFont withInstalledFamily(QFont font);

    // Large buffers go back to the system when they are freed. A big reminder file's bytes,
    // its sort keys and each rebuild's read live for a moment; the C library would otherwise
    // raise its threshold after the first of them and keep the others' memory for the whole
    // run. Called once by main, before anything large is allocated.
    static void returnLargeBuffers();

    // On X11 the window's pixels go to the server over its socket, not through shared memory.
    // Before each paint into shared memory Qt waits for the server to have read the last one:
    // a round trip, and with it a second wake-up every second for the clock or the tray icon,
    // which a window this small does not need. Called once by main, before the application
    // object is made; a value the user set stays.
    static void drawOverTheSocket();

    // Qt's own texts (message-box buttons, the print and page set-up dialogs, the edit menus,
    // the command-line help) in Slovak like the rest of the window, from the translations
    // installed with Qt. Returns false when they are missing: Qt then speaks English.
    static bool installQtTranslations();

private:
    std::string title_;
    QWidget* mainForm_ = nullptr;
};

} // namespace platform
