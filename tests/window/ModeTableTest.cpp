/*
 * Checks the modes of the window by comparing snapshots. stateOf reads the controls, bindings,
 * roles and mode variables into a WindowState, and expectChange lays a list of differences over
 * the earlier snapshot and demands that the later one match it, so a change that no list names
 * fails the test. The table in the first test runs prepare, enter and leave for each row in a
 * fresh window, while the exit panel and the normal mode have tests of their own. At its end the
 * modes covered are held against the window's own modeTable().
 */
#include "tests/window/EditingFixture.h"

#include "platform/system/Timer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Each mode of the window entered and left as the user does it: exactly the controls, bindings,
// roles and mode variables that the table of modes names change, and nothing else.

namespace {

using Names = std::vector<std::string>;

// What the window shows and how it reacts, control by control.
struct WindowState {
    // Holds each control's own flag, not whether it can be seen: a label inside a hidden panel
    // still counts as shown.
    std::map<std::string, bool> shown;
    // The bound handler is kept by name, so a failure prints which handler was found and which was
    // expected.
    std::map<std::string, std::string> mouseMove;
    // Variables of moduleState under their names. All are held as int, so that on/off flags and
    // the search state fit into one map.
    std::map<std::string, int> flags;
    // True only while BB holds both the Default and the Cancel role.
    bool exitRoles = false;
    bool exitEnabled = false;
    platform::Color othersColor = 0;
    // Edit2 is shared by two modes that size it differently: 220 for an edit, 177 for a search.
    int editBoxWidth = 0;
    // 424 in the normal window and 420 in review.
    int findButtonLeft = 0;
};

// Searches the whole tree below the window, so controls nested in panels are covered and a new
// control enters the snapshot without a change here.
WindowState stateOf(TForm1& f) {
    WindowState state;
    for (QWidget* widget : f.findChildren<QWidget*>()) {
        // The cast gives null for a widget that is not a platform::Control, and such widgets are
        // left out. So are controls without a name, since the name is the key of both maps.
        const auto* control = dynamic_cast<const platform::Control*>(widget);
        if (control == nullptr || widget->objectName().isEmpty()) {
            continue;
        }
        const std::string name = widget->objectName().toStdString();
        state.shown[name] = control->shown();
        state.mouseMove[name] = std::string(control->onMouseMove.name);
    }
    const auto& s = moduleState;
    // Only the variables listed here are compared. A new mode variable has to be added to this
    // list before the rows can notice it changing.
    state.flags = {{"searchState", s.searchState},
                   {"editMode", s.editMode},
                   {"monthViewMode", s.monthViewMode},
                   {"dateEntryMode", s.dateEntryMode},
                   {"reviewSlideActive", s.reviewSlideActive},
                   {"remindersShown", s.remindersShown}};
    state.exitRoles = f.BB->defaultRole() && f.BB->cancelRole();
    // The line above folds two roles into one value, and one role without the other would read as
    // plain false. This check reports that mix each time a snapshot is taken.
    EXPECT_EQ(f.BB->defaultRole(), f.BB->cancelRole()) << "BB holds one role without the other";
    state.exitEnabled = f.BB->isEnabled();
    state.othersColor = f.ListBox4->fontColor();
    state.editBoxWidth = f.Edit2->width();
    state.findButtonLeft = f.BB14->left();
    return state;
}

// What entering or leaving a mode changes; everything not named here stays as it was.
struct Change {
    // States the result, not a step: a name may stand here or in hidden even if the control is in
    // that state already. Date entry, for example, lists Edit2 as hidden although the start does
    // not show it.
    Names shown{};
    Names hidden{};
    // Each pair binds a whole group of controls to one handler.
    std::vector<std::pair<Names, std::string>> mouseMove{};
    std::map<std::string, int> flags{};
    // Empty means unchanged, which is not the same as false. The edit opened from a new reminder
    // leaves it empty, because the new reminder has already taken the roles from BB.
    std::optional<bool> exitRoles{};
    std::optional<bool> exitEnabled{};
    std::optional<platform::Color> othersColor{};
    std::optional<int> editBoxWidth{};
    std::optional<int> findButtonLeft{};
};

// Builds the expected state from a copy of the earlier one, so what the change does not name is
// expected to stay as it was. A failed ASSERT returns from this function only; the test that
// called it goes on.
void expectChange(const WindowState& before, const WindowState& after, const Change& change) {
    WindowState expected = before;
    for (const std::string& name : change.shown) {
        // The assignment below would quietly add an unknown name to the map, so a misspelt control
        // is stopped here.
        ASSERT_TRUE(expected.shown.contains(name)) << name;
        expected.shown[name] = true;
    }
    // Applied after shown, so a name in both lists would be expected hidden.
    for (const std::string& name : change.hidden) {
        ASSERT_TRUE(expected.shown.contains(name)) << name;
        expected.shown[name] = false;
    }
    // Pairs are applied in order: where a control stands in two of them, the later handler counts.
    for (const auto& [names, handler] : change.mouseMove) {
        for (const std::string& name : names) {
            ASSERT_TRUE(expected.mouseMove.contains(name)) << name;
            expected.mouseMove[name] = handler;
        }
    }
    for (const auto& [flag, value] : change.flags) {
        ASSERT_TRUE(expected.flags.contains(flag)) << flag;
        expected.flags[flag] = value;
    }
    // For these five values an empty optional falls back to the earlier snapshot, which makes the
    // comparison below demand no change.
    expected.exitRoles = change.exitRoles.value_or(before.exitRoles);
    expected.exitEnabled = change.exitEnabled.value_or(before.exitEnabled);
    expected.othersColor = change.othersColor.value_or(before.othersColor);
    expected.editBoxWidth = change.editBoxWidth.value_or(before.editBoxWidth);
    expected.findButtonLeft = change.findButtonLeft.value_or(before.findButtonLeft);

    // Walks the names of the earlier snapshot; at() throws if a control is gone from the later
    // one.
    for (const auto& [name, shown] : expected.shown) {
        // The added word tells what was found, not what was wanted: a control that should be shown
        // is reported as hidden.
        EXPECT_EQ(after.shown.at(name), shown) << name << (shown ? " hidden" : " shown");
    }
    for (const auto& [name, handler] : expected.mouseMove) {
        EXPECT_EQ(after.mouseMove.at(name), handler) << "mouse move of " << name;
    }
    for (const auto& [flag, value] : expected.flags) {
        EXPECT_EQ(after.flags.at(flag), value) << flag;
    }
    EXPECT_EQ(after.exitRoles, expected.exitRoles) << "BB's Default and Cancel";
    EXPECT_EQ(after.exitEnabled, expected.exitEnabled) << "BB enabled";
    EXPECT_EQ(after.othersColor, expected.othersColor) << "font of the others list";
    EXPECT_EQ(after.editBoxWidth, expected.editBoxWidth) << "width of Edit2";
    EXPECT_EQ(after.findButtonLeft, expected.findButtonLeft) << "left of BB14";
}

// The review rows do not use this group on entering. They name the other six themselves, because
// BB14 stays in view there.
const Names commandButtons{"BB1", "BB2", "BB3", "BB14", "BB6", "BB7", "BB11"};
// A new reminder uses only Panel5, Panel6, ComboBox1 and ComboBox2 of these, so its row names them
// one by one when it shows them and when it hides them.
const Names dateBoxes{"Panel5", "Panel6", "Panel7", "ComboBox1", "ComboBox2", "ComboBox3"};
const Names newReminderControls{"Panel8", "Edit1", "Panel11", "BB8", "BB9"};
const Names reviewControls{"B0", "B1", "B2", "B3", "B4", "Panel9", "Panel10", "BB12"};
// BB4 and BB5 are not the search's alone: date entry and edit show them too and name them in their
// own rows.
const Names findControls{"Edit2", "Label12", "Panel13", "BB4", "BB5"};
// Date entry, edit and search bind all four alike. The new reminder and review treat BB apart, so
// their rows list only the three BitBtn controls.
const Names rightColumnButtons{"BB", "BitBtn1", "BitBtn2", "BitBtn3"};
// The panel and what belongs to it are listed together because each control's own flag is
// compared.
const Names exitPanel{"P10", "ST", "BBB1", "BBB2"};
const Names dayLists{"ListBox1", "ListBox2", "ListBox3", "ListBox4"};

// Joins two groups without changing either, as the first is taken by value. A repeated name does
// no harm, since it only sets the same entry again. A bare braced list cannot be an operand of +,
// which is why the rows write Names{...}.
Names operator+(Names first, const Names& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The bottom strip as the form binds it.
const std::vector<std::pair<Names, std::string>> formBindings{{rightColumnButtons, "BB10MouseMove"},
                                                              {{"Panel16"}, "Panel15MouseMove"}};

class ModeTable : public Editing {
protected:
    // One line for today, one for tomorrow and one among the others, so the near lists have
    // something to show and the exit panel stays away. The edit rows open Zubár from ListBox1 and
    // depend on its text.
    const Lines reminders{reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
                          reminderLine(4, 5, "Kino")};
};

TEST_F(ModeTable, EnteringAndLeavingEachModeChangesExactlyItsRow) {
    struct Row {
        // Used only for the tally after the loop. Several rows may share a mode, as four do for
        // edit.
        Mode mode{};
        const char* what{};
        // From the start with the command buttons in view: what comes before entering.
        std::function<void(TForm1&)> prepare{};
        // A single user action. The snapshots are taken right before and right after it, so any
        // setting up belongs in prepare.
        std::function<void(TForm1&)> enter{};
        Change entered{};
        std::function<void(TForm1&)> leave{};
        // Measured from the entered state, not from the start, so it lists only what leaving
        // itself does. After date entry, for example, Panel1 stays hidden and is therefore not
        // named.
        Change left{};
    };
    // Calling an empty std::function throws, so a row without preparation has to name this one.
    const auto nothing = [](TForm1&) {};
    // The functions capture nothing and get the window as an argument, because each row runs in a
    // new one. The month view row starts from date entry, so its entered part lists only what the
    // click on M adds, while its left part sets both variables to 0: BB4 ends the two modes
    // together.
    const Row rows[] = {
        {Mode::dateEntry,
         "date entry, left with Späť",
         nothing,
         [](TForm1& f) { f.BB3->click(); },
         {.shown = dateBoxes + Names{"M", "BB4", "BB5"},
          .hidden = {"Panel1", "Panel14", "Edit2", "Label12", "Panel13"},
          .mouseMove = {{Names{"Panel2", "Panel3", "Panel4", "ListBox4"} + rightColumnButtons,
                         "ListBox5MouseMove"},
                        {{"Panel16"}, "ListBox6MouseMove"}},
          .flags = {{"dateEntryMode", 1}},
          .exitRoles = false},
         [](TForm1& f) { f.BB4->click(); },
         // The date panels and the others list keep the binding of date entry.
         {.hidden = dateBoxes + Names{"M", "BB4", "BB5"},
          .mouseMove = formBindings,
          .flags = {{"dateEntryMode", 0}},
          .exitRoles = true}},
        {Mode::monthView,
         "month view inside date entry, left with Späť",
         [](TForm1& f) { f.BB3->click(); },
         [](TForm1& f) { f.M->click(); },
         {.shown = {"Panel13"},
          .hidden = {"M", "ComboBox1", "ComboBox3", "Panel5", "Panel7"},
          .flags = {{"monthViewMode", 1}},
          .othersColor = platform::colors::lightBlue},
         [](TForm1& f) { f.BB4->click(); },
         {.hidden = {"Panel13", "Panel6", "ComboBox2", "BB4", "BB5"},
          .mouseMove = formBindings,
          .flags = {{"monthViewMode", 0}, {"dateEntryMode", 0}},
          .exitRoles = true,
          .othersColor = platform::colors::silver}},
        {Mode::newReminder,
         "new reminder, left with Zruš",
         nothing,
         [](TForm1& f) { f.BB7->click(); },
         {.shown = newReminderControls + Names{"Panel5", "Panel6", "ComboBox1", "ComboBox2"},
          .hidden = commandButtons + Names{"Panel1", "M", "Panel14", "Panel7", "Panel13", "Edit2",
                                           "Label12", "ComboBox3", "BB", "BB4", "BB5"},
          .mouseMove = {{{"ListBox4", "Panel2", "Panel3", "Panel4"}, "ListBox1MouseMove"},
                        {{"Panel16"}, "ListBox6MouseMove"},
                        {{"BitBtn1", "BitBtn2", "BitBtn3"}, "ListBox5MouseMove"}},
          .exitRoles = false},
         [](TForm1& f) { f.BB9->click(); },
         // The banner comes back in place of the command buttons; the lists and the date
         // panels keep the binding the mode gave them.
         {.shown = {"Panel1", "BB"},
          .hidden = newReminderControls + Names{"Panel5", "Panel6", "ComboBox1", "ComboBox2"},
          .mouseMove = formBindings,
          .exitRoles = true}},
        {Mode::edit,
         "edit of a Today line, left with Späť",
         nothing,
         [](TForm1& f) { open(*f.ListBox1, "30.4.  Zubár"); },
         {.shown = {"Panel14", "Edit2", "BB4", "BB5"},
          .hidden = dateBoxes + newReminderControls + Names{"M", "Panel13", "Label12", "Panel1"},
          .mouseMove = {{rightColumnButtons, "ListBox5MouseMove"},
                        {{"Panel16"}, "ListBox6MouseMove"}},
          .flags = {{"editMode", 1}},
          .exitRoles = false,
          .editBoxWidth = 220},
         [](TForm1& f) { f.BB4->click(); },
         {.hidden = {"Edit2", "BB4", "BB5", "Panel14"},
          .mouseMove = formBindings,
          .flags = {{"editMode", 0}},
          .exitRoles = true}},
        {Mode::edit,
         "edit of a Today line, saved with OK",
         nothing,
         [](TForm1& f) { open(*f.ListBox1, "30.4.  Zubár"); },
         {.shown = {"Panel14", "Edit2", "BB4", "BB5"},
          .hidden = dateBoxes + newReminderControls + Names{"M", "Panel13", "Label12", "Panel1"},
          .mouseMove = {{rightColumnButtons, "ListBox5MouseMove"},
                        {{"Panel16"}, "ListBox6MouseMove"}},
          .flags = {{"editMode", 1}},
          .exitRoles = false,
          .editBoxWidth = 220},
         [](TForm1& f) { f.BB5->click(); },
         // OK also ends a search the edit did not hold: the others list is silver again.
         {.hidden = {"Edit2", "BB4", "BB5", "Panel14"},
          .mouseMove = formBindings,
          .flags = {{"editMode", 0}},
          .exitRoles = true,
          .othersColor = platform::colors::silver}},
        {Mode::edit,
         "edit of a Today line while a new reminder is written",
         [](TForm1& f) { f.BB7->click(); },
         [](TForm1& f) { open(*f.ListBox1, "30.4.  Zubár"); },
         // The new reminder gives way, unsaved, and the command buttons come back.
         {.shown = commandButtons + Names{"Panel14", "Edit2", "BB4", "BB5", "BB"},
          .hidden = dateBoxes + newReminderControls,
          .mouseMove = {{rightColumnButtons, "ListBox5MouseMove"},
                        {{"Panel16"}, "ListBox6MouseMove"}},
          .flags = {{"editMode", 1}},
          .editBoxWidth = 220},
         [](TForm1& f) { f.BB4->click(); },
         {.hidden = {"Edit2", "BB4", "BB5", "Panel14"},
          .mouseMove = formBindings,
          .flags = {{"editMode", 0}},
          .exitRoles = true}},
        {Mode::edit,
         "edit of a master-list line in review, left with Späť",
         [](TForm1& f) {
             f.BB11->click();
             // Runs the slide of the master list before the first snapshot, so that hiding the day
             // lists is not counted as part of entering the edit.
             for (int tick = 0; tick < 100; ++tick) {
                 f.Timer1->tick();
             }
             // The double click below opens the selected line, so one has to be selected first.
             f.ListBox5->setSelectedIndex(0);
         },
         [](TForm1& f) { f.ListBox5DblClick(); },
         // Review keeps its bindings but BB's, and the command buttons stay hidden.
         {.shown = {"Panel14", "Edit2", "BB4", "BB5"},
          .mouseMove = {{{"BB"}, "ListBox5MouseMove"}},
          .flags = {{"editMode", 1}},
          .exitRoles = false,
          .editBoxWidth = 220},
         [](TForm1& f) { f.BB4->click(); },
         {.hidden = {"Edit2", "BB4", "BB5", "Panel14"},
          .flags = {{"editMode", 0}},
          .exitRoles = true}},
        {Mode::search,
         "search, left with Späť",
         nothing,
         [](TForm1& f) { f.BB14->click(); },
         {.shown = findControls,
          .hidden = dateBoxes + Names{"Panel1", "M", "Panel14"},
          .mouseMove = {{rightColumnButtons, "ListBox5MouseMove"},
                        {{"Panel16"}, "ListBox6MouseMove"}},
          .flags = {{"searchState", SearchState::shown}},
          .exitRoles = false,
          .othersColor = platform::colors::red,
          .editBoxWidth = 177},
         [](TForm1& f) { f.BB4->click(); },
         {.hidden = findControls,
          .mouseMove = formBindings,
          .flags = {{"searchState", SearchState::off}},
          .exitRoles = true,
          .othersColor = platform::colors::silver}},
        {Mode::review,
         "review, left with its Späť",
         nothing,
         [](TForm1& f) { f.BB11->click(); },
         // The timer slides the master list in; Nájdi stays, at another place.
         {.shown = reviewControls,
          .hidden = {"BB", "BB1", "BB2", "BB3", "BB6", "BB7", "BB11"},
          .mouseMove = {{{"Panel16"}, "ListBox6MouseMove"},
                        {{"BitBtn1", "BitBtn2", "BitBtn3"}, "BB11MouseMove"}},
          .flags = {{"reviewSlideActive", 1}},
          .findButtonLeft = 420},
         [](TForm1& f) { f.BB12->click(); },
         // With no other mode open the banner comes back.
         {.shown = dayLists + Names{"Panel1", "BB"},
          .hidden = reviewControls + commandButtons + Names{"ListBox5"},
          .mouseMove = formBindings,
          .flags = {{"reviewSlideActive", 0}},
          .findButtonLeft = 424}},
        {Mode::review,
         "review while date entry is open, left with its Späť",
         [](TForm1& f) { f.BB3->click(); },
         [](TForm1& f) { f.BB11->click(); },
         {.shown = reviewControls,
          .hidden = {"BB", "BB1", "BB2", "BB3", "BB6", "BB7", "BB11"},
          .mouseMove = {{{"Panel16"}, "ListBox6MouseMove"},
                        {{"BitBtn1", "BitBtn2", "BitBtn3"}, "BB11MouseMove"}},
          .flags = {{"reviewSlideActive", 1}},
          .findButtonLeft = 420},
         [](TForm1& f) { f.BB12->click(); },
         // The command buttons stay in view for date entry, which keeps its bindings.
         {.shown = dayLists + commandButtons + Names{"BB"},
          .hidden = reviewControls + Names{"ListBox5"},
          .flags = {{"reviewSlideActive", 0}},
          .findButtonLeft = 424}},
        {Mode::about,
         "about panel, left with its OK",
         nothing,
         [](TForm1& f) { f.BitBtn1->click(); },
         {.shown = {"Panel12"}, .exitRoles = false},
         [](TForm1& f) { f.Label10Click(); },
         {.hidden = {"Panel12"}, .exitRoles = true}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TForm1& f = startWith(reminders);
        // Brings up the command buttons as a mouse move over the banner does. Otherwise their
        // appearance would mix with the changes of the mode being entered.
        f.BB13MouseMove();
        row.prepare(f);
        // Taken after prepare, so a mode opened there belongs to the starting point and is not
        // charged to this row.
        const WindowState before = stateOf(f);
        row.enter(f);
        const WindowState entered = stateOf(f);
        expectChange(before, entered, row.entered);
        row.leave(f);
        // The entered snapshot serves twice: as the result of entering and as the base for
        // leaving.
        expectChange(entered, stateOf(f), row.left);
        EXPECT_TRUE(messages_.texts.empty());
        // The row's window goes before the next one is started, so no mode carries over from row
        // to row. The reference f of this turn ends with it.
        form_.reset();
    }

    // Every mode of the window's table is walked here.
    TForm1& f = startWith(reminders);
    // No row enters these two modes, so they are put in at the start; without them the last loop
    // would report them as not covered.
    std::set<Mode> walked{Mode::normal, Mode::exitPanel}; // the two tests below
    for (const Row& row : rows) {
        walked.insert(row.mode);
    }
    // The modes come from the window itself, so one added to its table fails here until a row
    // above enters and leaves it.
    for (const ModeRow& row : f.modeTable()) {
        EXPECT_TRUE(walked.contains(row.mode)) << static_cast<int>(row.mode);
    }
}

TEST_F(ModeTable, TheExitPanelComesOverTheWindowAndNieTakesItAway) {
    writeReminders({reminderLine(24, 12, "Vianoce")}); // nothing near: nothing shown
    TForm1& f = startActive();
    // The command buttons are in view before the snapshot here too, which shows that the panel
    // leaves them as they are: neither change below names them.
    f.BB13MouseMove();
    const WindowState before = stateOf(f);
    // A single tick is enough to open the panel when the near lists are empty.
    f.Timer1->tick();
    const WindowState entered = stateOf(f);
    // While it counts down the banner no longer brings up the command buttons.
    expectChange(before, entered,
                 {.shown = exitPanel,
                  .mouseMove = {{{"Panel1"}, "ListBox1MouseMove"}},
                  .exitEnabled = false});
    // Sending the panel away gives Panel1 its usual handler back and enables BB again. It must
    // also leave remindersShown at 1, the value a start with near reminders has.
    f.BBB2->click();
    expectChange(entered, stateOf(f),
                 {.hidden = exitPanel,
                  .mouseMove = {{{"Panel1"}, "BB13MouseMove"}},
                  .flags = {{"remindersShown", 1}},
                  .exitEnabled = true});
}

TEST_F(ModeTable, TheNormalModeShowsTheListsTheRightColumnAndTheBanner) {
    // The banner is not touched here, unlike in the other two tests, so this is the window as it
    // starts: Panel1 is in view and the command buttons are not.
    TForm1& f = startWith(reminders);
    const WindowState state = stateOf(f);
    // The children of the banner, the about panel, the page count and the exit panel's label
    // show with their panels.
    const Names shown = dayLists + Names{"Panel16",   "Panel4",  "Panel2",    "Panel3",  "Label11",
                                         "CheckBox1", "Label15", "CheckBox2", "BitBtn2", "BitBtn3",
                                         "BitBtn1",   "BB",      "Panel1",    "Label1",  "Label2",
                                         "Image1",    "Label3",  "Label4",    "Label5",  "Label6",
                                         "Label9",    "Label10", "Label16",   "Label13", "Label14"};
    // Runs over the controls of the window and not over the list above, so a control that shows
    // without being listed fails as well.
    for (const auto& [name, isShown] : state.shown) {
        const bool expected = std::find(shown.begin(), shown.end(), name) != shown.end();
        EXPECT_EQ(isShown, expected) << name;
    }
    EXPECT_TRUE(state.exitRoles);
    EXPECT_TRUE(state.exitEnabled);
    for (const std::string& name : rightColumnButtons) {
        EXPECT_EQ(state.mouseMove.at(name), "BB10MouseMove") << name;
    }
    EXPECT_EQ(state.mouseMove.at("Panel16"), "Panel15MouseMove");
    for (const auto& [flag, value] : state.flags) {
        // With near reminders in the lists remindersShown is already 1; the other variables must
        // be 0, which means that no mode is open.
        EXPECT_EQ(value, flag == "remindersShown" ? 1 : 0) << flag;
    }
    // The same place to which the review rows expect BB14 to return from 420.
    EXPECT_EQ(state.findButtonLeft, 424);
    // Silver is also what the search and the month view must put back when they are left.
    EXPECT_EQ(state.othersColor, platform::colors::silver);
}

} // namespace
