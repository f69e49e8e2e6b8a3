#include "platform/controls/Form.h"

#include "platform/base/KeyCodes.h"
#include "platform/base/QtText.h"
#include "platform/controls/Accessible.h"
#include "platform/controls/Control.h"
#include "platform/controls/Pressable.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/startup/DrawnPicture.h"
#include "platform/system/Application.h"
#include "platform/system/MessageBoxes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QShortcut>
#include <QVariant>
#include <QWindowStateChangeEvent>

#include <optional>

namespace platform {
namespace {

// A fixed window with a system menu and a minimise button, but no maximise button.
constexpr Qt::WindowFlags windowStyle = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

} // namespace

Form::Form(QWidget* parent) : QWidget(parent, windowStyle) {
    installAccessibleInterfaces();
    setMouseTracking(true);
}

Form::~Form() {
    Application& application = Application::instance();
    if (application.mainForm() == this) {
        application.setMainForm(nullptr);
    }
}

void Form::setClientSize(int width, int height) {
    setFixedSize(width, height);
}

void Form::setCaption(std::string_view windows1250) {
    setWindowTitle(toQString(windows1250));
}

std::string Form::caption() const {
    return fromQString(windowTitle());
}

void Form::setIconPictures(std::string_view svgPath, std::initializer_list<int> sizes) {
    const QString path = toQString(svgPath);
    QIcon icon;
    for (const int size : sizes) {
        if (std::optional<QPixmap> drawn = drawnPicture(path, QSize(size, size))) {
            icon.addPixmap(*drawn);
        }
    }
    setWindowIcon(icon.isNull() ? QIcon(path) : icon);
}

void Form::setStayOnTop(bool on) {
    if (stayOnTop() == on) {
        return;
    }
    const bool wasVisible = isVisible();
    const QPoint position = pos();
    const Qt::WindowStates states = windowState();
    changingStyle_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) {
        // A new style takes the window off the screen; it comes back where it was.
        move(position);
        setWindowState(states);
        show();
    }
    changingStyle_ = false;
}

bool Form::stayOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void Form::Dispatch(Message&) {}

bool Form::pressDialogKey(int key) {
    Pressable* pressed = nullptr;
    if (key == keys::enter) {
        auto* focused = dynamic_cast<Pressable*>(focusWidget());
        if (focused != nullptr && focused->canBePressed()) {
            pressed = focused;
        }
    }
    if (pressed == nullptr && (key == keys::enter || key == keys::escape)) {
        for (QWidget* child : findChildren<QWidget*>()) {
            auto* button = dynamic_cast<Pressable*>(child);
            if (button == nullptr) {
                continue;
            }
            const bool role = key == keys::enter ? button->defaultRole() : button->cancelRole();
            if (role && button->canBePressed()) {
                pressed = button;
                break;
            }
        }
    }
    if (pressed == nullptr) {
        return false;
    }
    pressed->press();
    return true;
}

void Form::addKeys(std::string_view portableText, ClickHandler handler) {
    auto* keys =
        new QShortcut(QKeySequence(toQString(portableText), QKeySequence::PortableText), this);
    connect(keys, &QShortcut::activated, this,
            [handler = std::move(handler)] { runReported(handler); });
}

void Form::applyDesignProperties() {
    applyDesignProperties(findChildren<QWidget*>(), true);
}

void Form::applyDesignProperties(const QList<QWidget*>& controls) {
    applyDesignProperties(controls, false);
}

void Form::applyDesignProperties(const QList<QWidget*>& controls, bool formToo) {
    for (QWidget* child : controls) {
        if (auto* control = dynamic_cast<Control*>(child)) {
            control->beginDesignProperties();
        }
    }
    // After the controls have begun: a label measures itself once, at its own size.
    if (formToo) {
        applyFontPixels();
    }
    for (QWidget* child : controls) {
        if (auto* control = dynamic_cast<Control*>(child)) {
            control->applyDesignProperties();
        }
    }
    renewAccessibleInterface(*this);
}

void Form::applyFontPixels() {
    const QVariant pixels = property("fontPixels");
    if (pixels.isValid() && pixels.toInt() > 0) {
        QFont formFont = Application::withInstalledFamily(font());
        formFont.setPixelSize(pixels.toInt());
        setFont(formFont);
    }
}

// The form description gives the form its font size before it makes the controls, which are
// then made in it and in an installed family: not laid out in the default size first and
// measured again in this one.
bool Form::event(QEvent* event) {
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "fontPixels") {
        applyFontPixels();
    }
    return QWidget::event(event);
}

// Enter and Esc come here when the control that had them did not use them.
void Form::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKeyOf(event->key());
    if ((key == keys::enter || key == keys::escape) && pressDialogKey(key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising leaves the window as an icon; only the program hiding it is a hide.
    if (!changingStyle_ && !closing_ && !event->spontaneous()) {
        runReported(onHide);
    }
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || changingStyle_) {
        return;
    }
    const auto& change = static_cast<QWindowStateChangeEvent&>(*event);
    const bool minimized = windowState().testFlag(Qt::WindowMinimized);
    const bool wasMinimized = change.oldState().testFlag(Qt::WindowMinimized);
    if (minimized && !wasMinimized && Application::instance().mainForm() == this) {
        // Once the minimise is complete: showing minimised ends by making the window visible,
        // which would undo a handler that hides it.
        QMetaObject::invokeMethod(
            this, [] { runReported(Application::instance().onMinimize); }, Qt::QueuedConnection);
    }
}

void Form::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    closing_ = true;
    if (Application::instance().mainForm() == this) {
        QCoreApplication::quit();
    }
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    closing_ = false;
    if (Application::instance().mainForm() == this) {
        Application::instance().showTitle();
    }
}

void Form::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    runReportedAtOnce(onMouseMove.call);
}

} // namespace platform
