#pragma once

#include "platform/base/Handlers.h"

#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class Button;

// A message for the window's own dispatch, as the notification area sends it.
struct Message {
    std::uint32_t msg = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// The window: a fixed client area, a caption, the stay-on-top style, the dialog keys and the
// keys of its commands. Enter presses the focused button, or else the first visible and enabled
// button with the default role; Esc presses the first visible and enabled button with the cancel
// role (in the order in which the buttons were created). A pressable label counts as a button.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    void setClientSize(int width, int height);
    void setCaption(std::string_view windows1250);
    std::string caption() const;

    // The window's icon: its SVG picture as drawn at build time at these sizes, which the window
    // system takes, so that no picture is drawn for it then (see drawnPicture); the SVG itself
    // where none was drawn.
    void setIconPictures(std::string_view svgPath, std::initializer_list<int> sizes);

    void setStayOnTop(bool on);
    bool stayOnTop() const;

    // Called by the platform for the notification area's callback messages; the window
    // overrides it under the name its handlers have always used.
    virtual void Dispatch(Message& message);

    // Runs after the program hid the window (also when it hides it to the notification area),
    // not when the window closes.
    ClickHandler onHide;
    NamedHandler onMouseMove;

    // Presses the button that the key would press; returns whether one was pressed. The key
    // events of the window come here, and tests may call it.
    bool pressDialogKey(int key);

    // The keys ("Ctrl+N", as Qt's portable text) run the handler wherever the focus is in the
    // window, also in a box that takes text: a box keeps only the keys it uses itself.
    void addKeys(std::string_view portableText, ClickHandler handler);

    // The controls of the form get their design values from the form description; call once
    // after setupUi.
    void applyDesignProperties();
    // The same for controls made later in the form, which already has its own.
    void applyDesignProperties(const QList<QWidget*>& controls);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Closing the main window ends the program, also while it is hidden in the notification
    // area, where no visible window is left to close.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyFontPixels();
    void applyDesignProperties(const QList<QWidget*>& controls, bool formToo);

    bool closing_ = false;
    // Changing the style takes the window off the screen for a moment; that is no hide.
    bool changingStyle_ = false;
};

} // namespace platform
