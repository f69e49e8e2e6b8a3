/*
 * Takes the key roles from the widget's properties; a property that was never set is invalid and
 * leaves its role unchanged.
 */
#include "platform/controls/Pressable.h"

#include <QVariant>
#include <QWidget>

namespace platform {

void Pressable::applyRoleProperties(const QWidget& widget) {
    const QVariant defaultRole = widget.property("defaultRole");
    if (defaultRole.isValid()) {
        setDefaultRole(defaultRole.toBool());
    }
    const QVariant cancelRole = widget.property("cancelRole");
    if (cancelRole.isValid()) {
        setCancelRole(cancelRole.toBool());
    }
}

} // namespace platform
