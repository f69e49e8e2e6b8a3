#include "platform/controls/Control.h"

#include "platform/base/QtText.h"
#include "platform/controls/Accessible.h"
#include "platform/controls/PopupMenu.h"
#include "platform/system/Application.h"
#include "platform/system/MessageBoxes.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

QColor toQColor(Color color) {
    return QColor::fromRgb(static_cast<int>((color >> 16) & 0xFF),
                           static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF));
}

Color fromQColor(const QColor& color) {
    return (static_cast<Color>(color.red()) << 16) | (static_cast<Color>(color.green()) << 8) |
           static_cast<Color>(color.blue());
}

MouseButton mouseButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return MouseButton::right;
    case Qt::MiddleButton:
        return MouseButton::middle;
    default:
        return MouseButton::left;
    }
}

// "&Vymaž!" reads "Vymaž!": a single '&' marks the access key, "&&" is the character itself.
QString withoutAccessKey(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

} // namespace

// The mouse as the window's handlers expect it: moves without a button, the released button,
// and clicks that a double click does not repeat.
class ControlEvents : public QObject {
public:
    explicit ControlEvents(Control& control)
        : control_(control), mouseReceiver_(&control.widget_) {}

    void watch(QWidget& receiver) {
        receiver.installEventFilter(this);
        receiver.setMouseTracking(true);
        // A move or click over a control is that control's own, never also its parent's.
        receiver.setAttribute(Qt::WA_NoMousePropagation);
    }

    void setMouseReceiver(QWidget& receiver) {
        mouseReceiver_ = &receiver;
        watch(receiver);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            return openPopupMenu(static_cast<QContextMenuEvent&>(*event));
        }
        if (watched == &control_.widget_) {
            switch (event->type()) {
            case QEvent::KeyPress:
                if (isMenuKey(static_cast<QKeyEvent&>(*event))) {
                    return openPopupMenuBeside();
                }
                break;
            case QEvent::Show:
            case QEvent::Hide:
                // Shown or hidden by the program: no longer hidden for being out of sight.
                control_.noteVisibilitySet();
                break;
            default:
                break;
            }
        }
        if (watched != mouseReceiver_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseMove:
            // The mouse only brings help and strips into view: it is answered at once, also
            // while the start still sorts the file.
            runReportedAtOnce(control_.onMouseMove.call);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                leftPressed_ = true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // The release that follows ends the double click, not a new click.
                leftPressed_ = false;
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                runReported([&] { control_.mouseDoubleClicked(at); });
            }
            break;
        case QEvent::MouseButtonRelease:
            released(*static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void released(const QMouseEvent& event) {
        const QPoint at = event.position().toPoint();
        // The handlers may hide or move the control; what the release meant is decided first.
        const bool clicked =
            event.button() == Qt::LeftButton && leftPressed_ && mouseReceiver_->rect().contains(at);
        if (event.button() == Qt::LeftButton) {
            leftPressed_ = false;
        }
        if (clicked) {
            runReported([&] { control_.mouseClicked(at); });
        }
        if (const MouseButtonHandler handler = control_.onMouseUp) {
            const MouseButton button = mouseButtonOf(event.button());
            runReported([&] { handler(button); });
        }
    }

    bool openPopupMenu(const QContextMenuEvent& event) {
        // The menu key comes as a context-menu event at the pointer, wherever that is.
        if (event.reason() == QContextMenuEvent::Keyboard) {
            return openPopupMenuBeside();
        }
        PopupMenu* menu = control_.popupMenu_;
        if (menu == nullptr) {
            return false;
        }
        const QPoint at = event.globalPos();
        runReported([&] { menu->popupAt(at.x(), at.y()); });
        return true;
    }

    bool openPopupMenuBeside() {
        PopupMenu* menu = control_.popupMenu_;
        if (menu == nullptr) {
            return false;
        }
        runReported([&] { menu->popupBeside(control_); });
        return true;
    }

    // Shift+F10 opens a context menu as the menu key does.
    static bool isMenuKey(const QKeyEvent& event) {
        return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
    }

    Control& control_;
    QWidget* mouseReceiver_;
    bool leftPressed_ = false;
};

Control::Control(QWidget& widget)
    : widget_(widget), events_(std::make_unique<ControlEvents>(*this)) {
    events_->watch(widget_);
}

Control::~Control() = default;

bool Control::shown() const {
    // Hidden means hidden on purpose: a child of a window that is not on the screen yet has not
    // been shown either, but it will be with its window.
    return !(widget_.isHidden() && widget_.testAttribute(Qt::WA_WState_ExplicitShowHide));
}

int Control::left() const {
    return widget_.x();
}
int Control::top() const {
    return widget_.y();
}
void Control::setLeft(int left) {
    widget_.move(left, widget_.y());
    keepOutOfSightHidden();
}
void Control::setTop(int top) {
    widget_.move(widget_.x(), top);
    keepOutOfSightHidden();
}

void Control::keepOutOfSightHidden() {
    const QWidget* parent = widget_.parentWidget();
    if (parent == nullptr || widget_.isWindow()) {
        return;
    }
    const bool outOfSight = !parent->rect().intersects(widget_.geometry());
    placing_ = true;
    if (outOfSight && !widget_.isHidden()) {
        widget_.hide();
        hiddenOutOfSight_ = true;
    } else if (!outOfSight && hiddenOutOfSight_) {
        hiddenOutOfSight_ = false;
        widget_.show();
    }
    placing_ = false;
}

// " (Ctrl+N)", the keys as the user's keyboard names them; empty without keys.
QString Control::keysSuffix() const {
    if (keys_.isEmpty()) {
        return {};
    }
    const QKeySequence keys(keys_, QKeySequence::PortableText);
    return QStringLiteral(" (%1)").arg(keys.toString(QKeySequence::NativeText));
}

void Control::noteVisibilitySet() {
    if (!placing_) {
        hiddenOutOfSight_ = false;
    }
}

QString Control::plainHint() const {
    const QString tip = widget_.toolTip();
    const QString suffix = keysSuffix();
    return !suffix.isEmpty() && tip.endsWith(suffix) ? tip.chopped(suffix.size()) : tip;
}

std::string Control::hint() const {
    return fromQString(plainHint());
}

void Control::setHint(std::string_view windows1250) {
    widget_.setToolTip(toQString(windows1250) + keysSuffix());
    refreshAccessibleName();
}

void Control::setKeys(std::string_view portableText) {
    const QString hint = plainHint();
    keys_ = toQString(portableText);
    widget_.setToolTip(hint + keysSuffix());
    refreshAccessibleName();
}

std::string Control::keys() const {
    return fromQString(keys_);
}

void Control::setScreenReaderName(std::string_view windows1250) {
    designNameRead_ = true;
    screenReaderName_ = toQString(windows1250);
    refreshAccessibleName();
}

Color Control::fontColor() const {
    return fromQColor(widget_.palette().color(QPalette::Active, QPalette::WindowText));
}

void Control::setFontColor(Color color) {
    QPalette palette = widget_.palette();
    const QColor qtColor = toQColor(color);
    // The disabled colours stay the style's, so a disabled control still looks disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(group, role, qtColor);
        }
    }
    widget_.setPalette(palette);
}

Color Control::backgroundColor() const {
    return fromQColor(widget_.palette().color(QPalette::Active, QPalette::Window));
}

void Control::setBackgroundColor(Color color) {
    QPalette palette = widget_.palette();
    const QColor qtColor = toQColor(color);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, qtColor);
    }
    widget_.setPalette(palette);
    widget_.setAutoFillBackground(true);
}

void Control::setPopupMenu(PopupMenu* menu) {
    popupMenu_ = menu;
}

QPoint Control::menuAnchor() const {
    return widget_.mapToGlobal(QPoint(0, widget_.height()));
}

void Control::applyDesignProperties() {
    const QVariant pixels = widget_.property("fontPixels");
    if (pixels.isValid() && pixels.toInt() > 0) {
        QFont font = Application::withInstalledFamily(widget_.font());
        font.setPixelSize(pixels.toInt());
        widget_.setFont(font);
    }
    const QVariant color = widget_.property("fontColor");
    if (color.isValid()) {
        setFontColor(fromQColor(color.value<QColor>()));
    }
    const QVariant background = widget_.property("backgroundColor");
    if (background.isValid()) {
        setBackgroundColor(fromQColor(background.value<QColor>()));
    }
    // The form description names some controls for a screen reader as their labels do.
    if (!designNameRead_) {
        designNameRead_ = true;
        screenReaderName_ = widget_.accessibleName();
    }
    applyOwnDesignProperties();
    refreshAccessibleName();
    renewAccessibleInterface(widget_);
}

void Control::watchMouseOn(QWidget& receiver) {
    events_->setMouseReceiver(receiver);
}

void Control::refreshAccessibleName() {
    QString name = screenReaderName_;
    if (name.isEmpty()) {
        name = plainHint();
    }
    if (name.isEmpty() && captionNamesControl()) {
        name = withoutAccessKey(toQString(caption()));
    }
    setNameForScreenReader(name);
}

void Control::setNameForScreenReader(const QString& name) {
    widget_.setAccessibleName(name);
}

} // namespace platform
