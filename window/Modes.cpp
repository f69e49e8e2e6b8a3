#include "window/Kvetolik.h"

#include "data/Text.h"
#include "window/NamedHandler.h"

#include <QPointer>

// The table of the window's modes. Each row says what entering and leaving the mode do to the
// window: the controls shown and hidden, BB's roles, the mouse-move bindings and the mode
// variables. Handlers enter and leave modes through it and keep only their own work.

namespace {

// Edit2 holds a whole reminder line while it is edited, wider than a search text.
constexpr int editedLineWidth = 220;
constexpr int searchTextWidth = 177;

} // namespace

std::vector<ModeRow> TForm1::modeTable() {
    using S = ModuleState;
    const ControlGroup rightColumn = rightColumnButtons();
    // The bottom strip as the form binds it: the right column's buttons and the status line put
    // the banner back.
    const std::vector<ModeBinding> formBindings{
        {rightColumn, NAMED_HANDLER(BB10MouseMove)},
        {{Panel16}, NAMED_HANDLER(Panel15MouseMove)},
    };
    // Modes that must not be disturbed by the strip toggle point these at other help.
    const ModeBinding masterListHelpOnColumn{rightColumn, NAMED_HANDLER(ListBox5MouseMove)};
    const ModeBinding quietStatusLine{{Panel16}, NAMED_HANDLER(ListBox6MouseMove)};
    const ModeBinding masterListHelpOnPrintButtons{{BitBtn1, BitBtn2, BitBtn3},
                                                   NAMED_HANDLER(ListBox5MouseMove)};

    return {
        {.mode = Mode::normal, .enter = {.exitButtonRoles = true, .bindings = formBindings}},

        {.mode = Mode::dateEntry,
         .enter = {.flags = {{&S::dateEntryMode, Flag::on}, {&S::editMode, Flag::off}},
                   .hidden = {Panel14, Panel1, Edit2, Label12, Panel13},
                   .exitButtonRoles = false,
                   .bindings = {{{Panel2, Panel3, Panel4, ListBox4},
                                 NAMED_HANDLER(ListBox5MouseMove)},
                                masterListHelpOnColumn,
                                quietStatusLine},
                   .shown = dateEntryControls()},
         .leave = {.flags = {{&S::dateEntryMode, Flag::off}},
                   .hidden = dateEntryControls(),
                   .exitButtonRoles = true},
         .leaveAlone = {.bindings = formBindings}},

        // A step inside date entry: the date boxes become one month box.
        {.mode = Mode::monthView,
         .enter = {.flags = {{&S::monthViewMode, Flag::on}},
                   .hidden = {M, ComboBox1, ComboBox3, Panel5, Panel7},
                   .shown = {Panel13},
                   .othersColor = platform::colors::lightBlue},
         .leave = {.flags = {{&S::monthViewMode, Flag::off}},
                   .hidden = {Panel13},
                   .othersColor = platform::colors::silver}},

        // The banner stays hidden; the insert commands of the lists open the mode while it shows.
        {.mode = Mode::newReminder,
         .enter =
             {.flags = {{&S::monthViewMode, Flag::off},
                        {&S::dateEntryMode, Flag::off},
                        {&S::editMode, Flag::off}},
              .hidden = {Panel1, M, Panel14, Panel7, Panel13, Edit2, Label12, ComboBox3, BB, BB1,
                         BB2, BB3, BB6, BB7, BB4, BB5, BB11, BB14},
              .exitButtonRoles = false,
              .bindings = {{{ListBox4, Panel2, Panel3, Panel4}, NAMED_HANDLER(ListBox1MouseMove)},
                           quietStatusLine,
                           masterListHelpOnPrintButtons},
              .shown = {BB8, BB9, Panel5, Panel6, Panel8, Panel11, ComboBox1, ComboBox2, Edit1}},
         // The bindings that entering gave to the others list and the date panels stay.
         .leave = {.hidden = {ComboBox1, ComboBox2, Panel7, ComboBox3, BB8, BB9, Panel5, Panel6,
                              Panel8, Panel11, Edit1},
                   .exitButtonRoles = true,
                   .shown = {Panel1, BB}},
         .leaveAlone = {.bindings = formBindings}},

        // Outside review a new reminder being written gives way to the edit, unsaved, and the
        // command buttons stay in view.
        {.mode = Mode::edit,
         .enter = {.flags = {{&S::monthViewMode, Flag::off}, {&S::editMode, Flag::on}},
                   .hidden = concat({M, Panel13}, concat(dateBoxes(), {Label12, Panel1})),
                   .exitButtonRoles = false,
                   .bindings = {{{BB}, NAMED_HANDLER(ListBox5MouseMove)}},
                   .shown = {Panel14, Edit2, BB4, BB5},
                   .editBoxWidth = editedLineWidth,
                   .editBoxNameUtf8 = "Edit"},
         .enterAlone = {.hidden = newReminderControls(),
                        .bindings = {quietStatusLine, masterListHelpOnPrintButtons},
                        .shown = concat({BB}, commandButtons())},
         .leave = {.flags = {{&S::editMode, Flag::off}},
                   .hidden = {Edit2, BB4, BB5, Panel14},
                   .exitButtonRoles = true},
         .leaveAlone = {.bindings = formBindings}},

        {.mode = Mode::search,
         .enter = {.flags = {{&S::monthViewMode, Flag::off},
                             {&S::dateEntryMode, Flag::off},
                             {&S::searchState, SearchState::shown},
                             {&S::editMode, Flag::off}},
                   .hidden = concat({M, Panel14}, concat(dateBoxes(), {Panel1})),
                   .exitButtonRoles = false,
                   .bindings = {masterListHelpOnColumn, quietStatusLine},
                   .shown = findControls(),
                   .othersColor = platform::colors::red,
                   .editBoxWidth = searchTextWidth,
                   .editBoxNameUtf8 = "Hľadaný text"},
         // The search ends as another mode takes the strip, or with the edit and date entry
         // that BB4 leaves with it: OK, Späť and BB's roles are theirs.
         .leave = {.flags = {{&S::searchState, SearchState::off}},
                   .hidden = searchFields(),
                   .othersColor = platform::colors::silver}},

        // The day lists slide out and the master list in (the timer moves them); BB14 stays.
        // Leaving, the command buttons stay for a mode still open, or give way to the banner.
        {.mode = Mode::review,
         .enter = {.flags = {{&S::reviewSlideActive, Flag::on}},
                   .hidden = {BB, BB1, BB2, BB3, BB6, BB7, BB11},
                   .bindings = {quietStatusLine,
                                {{BitBtn1, BitBtn2, BitBtn3}, NAMED_HANDLER(BB11MouseMove)}},
                   .shown = reviewControls(),
                   .findButtonLeft = bb14ReviewLeft},
         .leave = {.flags = {{&S::reviewSlideActive, Flag::off}},
                   .hidden = concat(reviewControls(), {ListBox5, Panel1}),
                   .shown = concat(commandButtons(), {ListBox1, ListBox2, ListBox3, ListBox4, BB}),
                   .findButtonLeft = bb14FormLeft},
         .leaveAlone = {.hidden = commandButtons(), .bindings = formBindings, .shown = {Panel1}}},

        // The keys go to the panel's OK while it shows, and back where they were after it.
        {.mode = Mode::about,
         .enter = {.exitButtonRoles = false, .shown = {Panel12}, .focus = Label10},
         .leave = {.hidden = {Panel12}, .exitButtonRoles = true}},

        // While the automatic exit runs the banner no longer brings up the command buttons. The
        // focus goes to the panel's default answer once, when it opens.
        {.mode = Mode::exitPanel,
         .enter = {.exitButtonEnabled = false,
                   .bindings = {{{Panel1}, NAMED_HANDLER(ListBox1MouseMove)}},
                   .shown = exitPanel(),
                   .focus = BBB1},
         .leave = {.flags = {{&S::remindersShown, Flag::on}},
                   .hidden = exitPanel(),
                   .exitButtonEnabled = true,
                   .bindings = {{{Panel1}, NAMED_HANDLER(BB13MouseMove)}}}},
    };
}

ModeRow TForm1::modeRow(Mode mode) {
    for (ModeRow& row : modeTable()) {
        if (row.mode == mode) {
            return std::move(row);
        }
    }
    throw std::logic_error("a mode without a row in the mode table");
}

bool TForm1::modeAlone(Mode mode) const {
    const auto& s = moduleState;
    if (mode == Mode::review) {
        return s.searchState == SearchState::off && s.editMode == Flag::off &&
               s.monthViewMode == Flag::off && s.dateEntryMode == Flag::off;
    }
    return !reviewModeActive();
}

void TForm1::enterMode(Mode mode) {
    const ModeRow row = modeRow(mode);
    const bool alone = modeAlone(mode);
    // Only as the mode opens: the exit panel is entered again on every tick.
    const bool takesFocus = row.enter.focus != nullptr && !focusBeforeMode_.contains(mode);
    if (takesFocus) {
        focusBeforeMode_[mode] = focusWidget();
    }
    applyModeStep(row.enter);
    if (alone) {
        applyModeStep(row.enterAlone);
    }
    if (takesFocus) {
        row.enter.focus->widget().setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::leaveMode(Mode mode) {
    const ModeRow row = modeRow(mode);
    const bool alone = modeAlone(mode);
    applyModeStep(row.leave);
    if (alone) {
        applyModeStep(row.leaveAlone);
    }
    const auto before = focusBeforeMode_.find(mode);
    if (before == focusBeforeMode_.end()) {
        return;
    }
    const QPointer<QWidget> focus = before->second;
    focusBeforeMode_.erase(before);
    if (focus && focus->isVisibleTo(this) && focus->isEnabled()) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::applyModeStep(const ModeStep& step) {
    for (const ModeFlag& flag : step.flags) {
        moduleState.*flag.flag = flag.value;
    }
    hideGroup(step.hidden);
    if (step.exitButtonRoles) {
        BB->setDefaultRole(*step.exitButtonRoles);
        BB->setCancelRole(*step.exitButtonRoles);
    }
    if (step.exitButtonEnabled) {
        BB->setEnabled(*step.exitButtonEnabled);
    }
    for (const ModeBinding& binding : step.bindings) {
        bindMouseMove(binding.controls, binding.handler);
    }
    if (step.editBoxWidth) {
        Edit2->resize(*step.editBoxWidth, Edit2->height());
    }
    if (step.editBoxNameUtf8 != nullptr) {
        Edit2->setScreenReaderName(text::fromUtf8(step.editBoxNameUtf8));
    }
    showGroup(step.shown);
    if (step.othersColor) {
        ListBox4->setFontColor(*step.othersColor);
    }
    if (step.findButtonLeft) {
        BB14->setLeft(*step.findButtonLeft);
    }
}

void TForm1::showBanner() {
    Panel1->show();
    hideGroup(commandButtons());
}

void TForm1::showCommandButtons() {
    Panel1->hide();
    showGroup(commandButtons());
}
