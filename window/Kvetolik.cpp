#include "window/Kvetolik.h"

#include "data/Calendar.h"
#include "data/Paths.h"
#include "data/Settings.h"
#include "data/Text.h"
#include "platform/system/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/FileWatch.h"
#include "platform/system/MessageBoxes.h"

#include <QMetaObject>

#include <string>

ModuleState moduleState;
TForm1* Form1 = nullptr;

namespace {

// The lists the start will show unless the date changes meanwhile: today's, no search.
DayListView todaysDayListView() {
    const CalendarDate today = platform::Clock::current().today();
    return {today.day, today.month, leapYearOf(today.year),
            encodeDate(today.year, today.month, today.day).value_or(0), SearchState::off};
}

} // namespace

// The later controls' pointers start null: nothing may take an unbuilt control for a built one.
TForm1::TForm1(QWidget* owner) : platform::Form(owner), Ui::TForm1Later() {
    moduleState = ModuleState{};
    Form1 = this;
    startUp();
}

TForm1::~TForm1() {
    // The start's hook must not outlive the window it finishes.
    if (startSort_ || startFailure_ || !laterBuilt_) {
        platform::setBeforeEveryHandler({});
    }
    FormDestroy();
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::startUp() {
    auto& s = moduleState;

    // The reminder file is read, cleaned and checked, and today's lists made from it, on a
    // thread of its own while the form is built; nothing of the form is touched there. A file
    // out of order is sorted and saved there while the window shows; its end is taken here.
    StartLoad load(todaysDayListView(), [this] {
        QMetaObject::invokeMethod(
            this, [this] { platform::runReported([this] { finishStart(); }); },
            Qt::QueuedConnection);
    });

    // The window and the controls it shows as it starts, at their design values, with their
    // events; the others wait for the first paint.
    Ui::TForm1::setupUi(this);
    // The icon drawn at build time at the sizes the window system takes: drawn from the vector
    // picture, or read from image files, it cost the first show milliseconds.
    setIconPictures(":/pictures/kvetolik.svg", {16, 32, 64, 128});
    setClientSize(686, 295);
    move(0, 0);
    setCaption(text::fromUtf8("Kvetolík v. 1.4w"));
    setStayOnTop(true);
    applyDesignProperties();
    createMenus();
    bindEvents();
    BB->setFocus();

    // The reminder file, imported from an old installation if need be, without its
    // empty lines, for the master list; a file out of order is sorted beside the window.
    StartData loaded = load.take();
    startSort_ = std::move(loaded.sorting);
    if (!startSort_) {
        startMaster_ = std::move(loaded.master);
    }
    // Every handler first finishes the start: the later controls, and the sort of a file read
    // out of order.
    platform::setBeforeEveryHandler([this] { finishStart(); });

    // The preferences.
    applySettings();

    // Today is the view date.
    takeTodayAsViewDate();
    s.tickDate = s.viewDate;

    // Today's lists.
    if (!loaded.dayLists || loaded.dayLists->view != dayListView()) {
        // Past midnight since the start began, or lists the start could not make: they are
        // made from the master list.
        finishStart();
        loaded.dayLists.reset();
    }
    fillFirstDayLists(loaded.dayLists);
    firstListsAsRead_ = startSort_ != nullptr;
    restartTitleCursor();

    FormCreate();
    leaveLaterControlsToFirstPaint();
}

void TForm1::applySettings() {
    const std::optional<SettingsState> preferences = readSettingsAtStartup();
    if (!preferences) {
        return; // the file was missing and now holds the design values
    }
    // The check boxes' click handlers write the file back in its canonical form.
    setStayOnTop(preferences->stayOnTop);
    CheckBox1->setChecked(preferences->checkBox1);
    CheckBox2->setChecked(preferences->checkBox2);
}

void TForm1::FormCreate() {
    platform::Application::instance().onMinimize = [this] { MinimizeToTray(); };
}

void TForm1::CheckBox1Click() {
    setStayOnTop(CheckBox1->isChecked());
    writeSettings(CheckBox1->isChecked(), CheckBox2->isChecked());
}

void TForm1::CheckBox2Click() {
    writeSettings(CheckBox1->isChecked(), CheckBox2->isChecked());
}

void TForm1::All() {
    showBanner();
}
