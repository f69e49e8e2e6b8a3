#pragma once

// What a screen reader meets of the window beyond Qt's own accessibility: the window as a
// window that holds its open menus, panels whose caption is their text (a count, a countdown),
// panels that the form marks as dialogs ("accessibleRole" "dialog"), pressable labels as
// buttons, drop-down boxes named as their captions name them, and the box of an edit as no stop
// of its own beside its line.

class QWidget;

namespace platform {

// Makes Qt ask the platform first for the accessible interface of its controls. Called by every
// form; once is enough.
void installAccessibleInterfaces();

// Qt makes a widget's interface as soon as anything about it changes, even before the widget
// is whole; an interface made then, from a base class, gives way to the platform's own.
void renewAccessibleInterface(QWidget& widget);

} // namespace platform
