#include "window/Kvetolik.h"

#include "data/Calendar.h"
#include "data/DateBoxes.h"
#include "platform/system/MessageBoxes.h"
#include "window/KvetolikOrder.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The controls that only later modes show are built after the window's first paint: the start
// then makes, lays out and measures only what the first picture holds.

namespace {

// A window that is not painted soon after its start (started minimised, or kept out of sight)
// builds them all the same: the master list and the watch on the file come with them.
constexpr std::chrono::milliseconds laterControlsAtTheLatest{1000};

QWidget* placedControl(QWidget& form, const FormPlace& place) {
    return form.findChild<QWidget*>(QLatin1String(place.name), Qt::FindDirectChildrenOnly);
}

// The first control after the one at index that the form made as it started, if any.
QWidget* nextFirstControl(QWidget& form, std::size_t index) {
    for (std::size_t next = index + 1; next < formPlaces.size(); ++next) {
        if (!formPlaces[next].builtLater) {
            return placedControl(form, formPlaces[next]);
        }
    }
    return nullptr;
}

// The first child of the form that the description does not hold (a menu, a dialog): made
// after the form's controls, it came after all of them.
QWidget* firstUndescribedChild(QWidget& form) {
    for (QObject* child : form.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr) {
            continue;
        }
        bool described = false;
        for (const FormPlace& place : formPlaces) {
            described = described || widget->objectName() == QLatin1String(place.name);
        }
        if (!described) {
            return widget;
        }
    }
    return nullptr;
}

// Where Tab stops: a widget that takes the focus by Tab itself, not through another.
bool tabStop(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.focusProxy() == nullptr;
}

void collectTabStops(QWidget& parent, std::vector<QWidget*>& stops) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow()) {
            continue;
        }
        if (tabStop(*widget)) {
            stops.push_back(widget);
        }
        collectTabStops(*widget, stops);
    }
}

std::string decimal(int value) {
    return std::to_string(value);
}

} // namespace

void TForm1::leaveLaterControlsToFirstPaint() {
    QTimer::singleShot(laterControlsAtTheLatest, this,
                       [this] { platform::runReportedAtOnce([this] { buildLaterControls(); }); });
}

void TForm1::paintEvent(QPaintEvent* event) {
    platform::Form::paintEvent(event);
    if (!laterBuilt_ && !std::exchange(laterBuildAsked_, true)) {
        // Queued: the controls in view are painted and on the screen first.
        QMetaObject::invokeMethod(
            this, [this] { platform::runReportedAtOnce([this] { buildLaterControls(); }); },
            Qt::QueuedConnection);
    }
}

void TForm1::buildLaterControls() {
    if (std::exchange(laterBuilt_, true)) {
        return;
    }
    if (!startSort_ && !startFailure_) {
        platform::setBeforeEveryHandler({});
    }
    auto& s = moduleState;
    Ui::TForm1Later::setupUi(this);
    putLaterControlsInPlace();
    QList<QWidget*> built;
    for (const FormPlace& place : formPlaces) {
        if (place.builtLater) {
            QWidget* control = placedControl(*this, place);
            built.append(control);
            built.append(control->findChildren<QWidget*>());
        }
    }
    applyDesignProperties(built);
    bindLaterEvents();

    // The date boxes: months, the years the boxes offer, the days of this month.
    ComboBox2->addLines(boxLines(1, 12));
    ComboBox3->addLines(boxLines(1980, 2099));
    ComboBox1->addLines(boxLines(1, monthLength(monthKindOf(s.viewMonth), s.leapYear)));
    ComboBox1->setCaption(decimal(s.viewDay));
    ComboBox2->setCaption(decimal(s.viewMonth));
    ComboBox3->setCaption(decimal(s.viewYear));

    if (startMaster_) {
        PreparedReminders master = std::move(*startMaster_);
        startMaster_.reset();
        loadMasterList(master);
        // Last: a box it shows lets other handlers run, which find the controls built.
        tellCopiesAtStart(master.copies);
    }
}

void TForm1::putLaterControlsInPlace() {
    // Made last, they lie above all others: each goes under the first control made before it
    // that the description puts after it.
    QWidget* const undescribed = firstUndescribedChild(*this);
    for (std::size_t index = 0; index < formPlaces.size(); ++index) {
        if (!formPlaces[index].builtLater) {
            continue;
        }
        QWidget* next = nextFirstControl(*this, index);
        if (next == nullptr) {
            next = undescribed;
        }
        if (next != nullptr) {
            // Hidden, it changes nothing on the screen; but what moves in the stack has its
            // place repainted, which without a size it has not.
            QWidget* const control = placedControl(*this, formPlaces[index]);
            const QRect place = control->geometry();
            control->setGeometry(QRect(place.topLeft(), QSize(0, 0)));
            control->stackUnder(next);
            control->setGeometry(place);
        }
    }
    // The focus chain took them at its end; Tab goes through the form in its order again.
    std::vector<QWidget*> stops;
    collectTabStops(*this, stops);
    for (std::size_t index = 1; index < stops.size(); ++index) {
        QWidget::setTabOrder(stops[index - 1], stops[index]);
    }
}
