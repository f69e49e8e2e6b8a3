#include "platform/controls/Accessible.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QMenu>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {
namespace {

// Qt leaves a popup menu out of its application's windows, and its window does not hold it
// either, so a screen reader that walks the window finds no menu while one is open. The window
// holds its open menus after its controls.
class WindowInterface final : public QAccessibleWidget {
public:
    explicit WindowInterface(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(openMenus().size());
    }

    QAccessibleInterface* child(int index) const override {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls) {
            return QAccessibleWidget::child(index);
        }
        const QList<QMenu*> menus = openMenus();
        const qsizetype menu = index - controls;
        return menu < menus.size() ? QAccessible::queryAccessibleInterface(menus[menu]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const int control = QAccessibleWidget::indexOfChild(child);
        if (control >= 0 || child == nullptr) {
            return control;
        }
        const qsizetype menu = openMenus().indexOf(qobject_cast<QMenu*>(child->object()));
        return menu < 0 ? -1 : QAccessibleWidget::childCount() + static_cast<int>(menu);
    }

private:
    QList<QMenu*> openMenus() const {
        QList<QMenu*> open;
        for (QMenu* menu : widget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
            if (menu->isVisible()) {
                open.append(menu);
            }
        }
        return open;
    }
};

// A panel is named by its hint where it has one ("Počet označených"), and what it shows, a
// count or the exit countdown, is its text. The form makes some panels dialogs.
class PanelInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PanelInterface(Panel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const bool dialog = widget()->property("accessibleRole").toString() == u"dialog";
        return dialog ? QAccessible::Dialog : QAccessible::StaticText;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return shown();
        }
        return QAccessibleWidget::text(type);
    }

    QString text(int startOffset, int endOffset) const override {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    // Nothing in a panel is selected, and it has no cursor.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

// A caption; a pressable one is announced and pressed as a button.
class LabelInterface final : public QAccessibleWidget {
public:
    explicit LabelInterface(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return label().pressable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = state.focusable || label().pressable();
        return state;
    }

    QStringList actionNames() const override {
        const QStringList own = QAccessibleWidget::actionNames();
        return label().pressable() ? QStringList{pressAction()} + own : own;
    }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            label().press();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    Label& label() const { return *qobject_cast<Label*>(widget()); }
};

// Qt names a drop-down box on Linux by its value and leaves its label to a relation; the window
// names its boxes as their captions do ("Deň"), and the value stays the value.
class ComboBoxInterface final : public QAccessibleWidget {
public:
    explicit ComboBoxInterface(ComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return box().currentText();
        }
        const QString text = QAccessibleWidget::text(type);
        return type == QAccessible::Name && text.isEmpty() ? box().currentText() : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = box().isEditable();
        state.expandable = true;
        state.expanded = box().view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == showMenuAction()) {
            box().showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    ComboBox& box() const { return *qobject_cast<ComboBox*>(widget()); }
};

// The box of an edit only holds its line edit, which takes the focus for it and which a screen
// reader meets: the box itself is no stop of its own.
class EditBoxInterface final : public QAccessibleWidget {
public:
    explicit EditBoxInterface(Edit* box) : QAccessibleWidget(box, QAccessible::Client) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        state.focused = false;
        return state;
    }

    QStringList actionNames() const override { return {}; }
};

enum class Kind { qtOwn, window, panel, label, comboBox, editBox };

Kind kindOf(QWidget& widget) {
    if (qobject_cast<Form*>(&widget) != nullptr) {
        return Kind::window;
    }
    if (qobject_cast<Panel*>(&widget) != nullptr) {
        return Kind::panel;
    }
    if (qobject_cast<Label*>(&widget) != nullptr) {
        return Kind::label;
    }
    if (qobject_cast<ComboBox*>(&widget) != nullptr) {
        return Kind::comboBox;
    }
    if (qobject_cast<Edit*>(&widget) != nullptr) {
        return Kind::editBox;
    }
    return Kind::qtOwn;
}

Kind kindOf(QAccessibleInterface* interface) {
    if (dynamic_cast<WindowInterface*>(interface) != nullptr) {
        return Kind::window;
    }
    if (dynamic_cast<PanelInterface*>(interface) != nullptr) {
        return Kind::panel;
    }
    if (dynamic_cast<LabelInterface*>(interface) != nullptr) {
        return Kind::label;
    }
    if (dynamic_cast<ComboBoxInterface*>(interface) != nullptr) {
        return Kind::comboBox;
    }
    if (dynamic_cast<EditBoxInterface*>(interface) != nullptr) {
        return Kind::editBox;
    }
    return Kind::qtOwn;
}

QAccessibleInterface* interfaceOf(QWidget& widget) {
    switch (kindOf(widget)) {
    case Kind::window:
        return new WindowInterface(qobject_cast<Form*>(&widget));
    case Kind::panel:
        return new PanelInterface(qobject_cast<Panel*>(&widget));
    case Kind::label:
        return new LabelInterface(qobject_cast<Label*>(&widget));
    case Kind::comboBox:
        return new ComboBoxInterface(qobject_cast<ComboBox*>(&widget));
    case Kind::editBox:
        return new EditBoxInterface(qobject_cast<Edit*>(&widget));
    case Kind::qtOwn:
        break;
    }
    return nullptr;
}

// Qt asks for each class of the object from the most derived one up; the platform answers for
// its own classes only, so that a class it leaves to Qt is not asked again under its base.
QAccessibleInterface* platformInterface(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    return interfaceOf(*static_cast<QWidget*>(object));
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(platformInterface);
        return true;
    }();
    (void)installed;
}

void renewAccessibleInterface(QWidget& widget) {
    QAccessibleInterface* met = QAccessible::queryAccessibleInterface(&widget);
    if (met == nullptr || kindOf(met) == kindOf(widget)) {
        return;
    }
    QAccessibleEvent gone(met, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
    QAccessibleEvent made(&widget, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&made);
}

} // namespace platform
