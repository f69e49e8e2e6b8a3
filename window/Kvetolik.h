#pragma once

// The one window of the program. Its handlers are split by subsystem: window/ holds start-up,
// the timer tick, the tray icon, the status line and the panels; navigation/, editing/,
// review/ and printing/ hold theirs.

#include "data/CarriedChanges.h"
#include "data/Paths.h"
#include "data/ReminderFile.h"
#include "data/ReminderStart.h"
#include "data/WholeFile.h"
#include "platform/controls/Form.h"
#include "platform/controls/ListBox.h"
#include "platform/desktop/NotifyIcon.h"
#include "window/Modes.h"
#include "window/ModuleState.h"
#include "window/ui_KvetolikFirst.h"
#include "window/ui_KvetolikLater.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileWatch;
class PopupMenu;
class PrintDialog;
class Printer;
class PrinterSetupDialog;
class Timer;
} // namespace platform

// The notification-area icon's request record and callback message.
inline constexpr std::uint32_t notifyIconDataSize = 88;
inline constexpr std::uint32_t trayIconId = 1006;
inline constexpr std::uint32_t trayIconFlags =
    platform::notifyMessageValid | platform::notifyIconValid | platform::notifyTipValid;
inline constexpr std::uint32_t trayCallbackMessage = 32768 + 100;

// Review mode has no flag of its own: it moves BB14 from its place in the form, and handlers
// read its left edge to know whether review mode is on.
inline constexpr int bb14FormLeft = 424;
inline constexpr int bb14ReviewLeft = 420;

// What the hidden click sequence puts into the four lists for a few seconds.
inline constexpr const char* dedicationText = "Venované všetkým, čo nezabúdajú na blízkych.";

// The one line of the others list after a search that found nothing; it stands for no entry.
inline constexpr const char* noResultTextUtf8 = "Žiaden nález.";

// What a print command prints of one list: a heading, then the list's lines.
struct PrintSection {
    const char* headingUtf8;
    const platform::ListBox* list;
};

// The form's controls come in two parts: those the window shows as it starts (Ui::TForm1), and
// those only later modes show (Ui::TForm1Later), built once the window has painted itself, or
// before the first handler if that comes sooner. Until then their pointers are null.
class TForm1 : public platform::Form, public Ui::TForm1, public Ui::TForm1Later {
    Q_OBJECT
public:
    // Runs the start-up sequence. Throws StartupError when the reminder file can be neither
    // read nor created: the program must not run over a file it could not read.
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // A file out of order is sorted and saved in order beside the shown window; every handler
    // waits for that first, and the master list is taken here once it has ended. Throws
    // StartupError, now and at every later call, when the sort could not be done.
    void finishStart();
    // Builds the controls that later modes show, once: in their places one over the other and
    // in the order of the keys' focus as the form description gives them, at their design
    // values and with their events; then the master list takes the file read at start.
    void buildLaterControls();
    bool laterControlsBuilt() const { return laterBuilt_; }

    // Raised after construction: installs the minimise hook.
    void FormCreate();

    void CheckBox1Click();
    void CheckBox2Click();
    void All();

    // The timer tick.
    void Timer1Timer();

    // The notification-area icon.
    bool TrayNotify(std::uint32_t request);
    platform::IconHandle TrayIconImage() const;
    void SwapTrayIcon();
    void RestoreFromTray();
    // A second start on the same data folder asks for the window: out of the tray, or
    // restored, raised and made active.
    void bringToFront();
    void MinimizeToTray();
    void FormHide();
    void FormDestroy();
    void Dispatch(platform::Message& message) override;
    void TrayMessage(platform::Message& message);
    void Obnovit1Click();
    void Koniec1Click();
    // Tells the desktop what today's list holds, if anything; a click on the message brings
    // the window forward.
    void announceToday();

    // The status line and the strip under the lists.
    void ShowKeyHelpButtons();
    void ShowKeyHelpMasterList();
    void ShowKeyHelpDayLists();
    void BB13MouseMove();
    void BB10MouseMove();
    void Panel15MouseMove();
    void BB11MouseMove();
    void ListBox1MouseMove();
    void ListBox2MouseMove();
    void ListBox3MouseMove();
    void ListBox4MouseMove();
    void ListBox5MouseMove();
    void ListBox6MouseMove();
    void FormMouseMove();
    void Panel12MouseMove();
    void Label10MouseMove();
    // A reminder file without a single reminder: instead of the automatic exit, the command
    // buttons and, in the status line, how to write the first reminder.
    bool welcomingFirstReminder() const;
    void welcomeFirstReminder();
    // The first reminder has come: the hint goes; the command buttons stay.
    void endWelcome();
    // Empties the status line, or gives it the first start's hint while that holds.
    void clearStatusLine();

    // The exit button, the about panel, the exit panel and the hidden click sequence.
    void BBClick();
    void BitBtn1Click();
    void Label10Click();
    void BBB1Click();
    void BBB2Click();
    void Panel4DblClick();
    void Panel2Click();
    void BB77Click();
    void Panel2DblClick();
    void BB77MouseUp(platform::MouseButton button);

    // Empties nothing: appends the lines of the view date to the four day lists, from the
    // reminder file's lines as read now, or as given when they were read a moment ago.
    void RebuildDayLists(std::optional<PackedLines> given = std::nullopt);
    // The start's own RebuildDayLists: the lists that the start's thread made from the master
    // list, when they are for the view date; otherwise the file is read as by any rebuild.
    void fillFirstDayLists(const std::optional<FirstDayLists>& first);
    // Empties the four day lists, or only the first three while the others list holds what a
    // rebuild must leave there (search results, a month).
    void clearDayLists(bool keepOthers = false);
    // Empties the day lists and rebuilds them; while keepOthers, the others list keeps what it
    // holds (search results, a month) and searchState ends as it was.
    void refillDayListsKeepingOthers(bool keepOthers,
                                     std::optional<PackedLines> fileLines = std::nullopt);
    // Today becomes the view date: the date fields, leapYear, the weekday in Panel4 and the
    // system's short date in Panel2.
    void takeTodayAsViewDate();
    // The date becomes the view date that the panels show: viewDate, the weekday in Panel4 and
    // the text in Panel2. A date the calendar refuses changes nothing: the user is told and
    // false comes back. The lists are the caller's to rebuild.
    bool applyViewDate(const CalendarDate& date, const std::string& panelText);
    // The title starts again from the last Today line: every refill of the lists ends so.
    void restartTitleCursor();
    // Empties the four day lists, rebuilds them and restarts the title on the Today lines.
    void refillDayLists();

    platform::Timer* Timer1 = nullptr;
    platform::PopupMenu* PopupMenu1 = nullptr;
    platform::PopupMenu* PopupMenu2 = nullptr;
    platform::PopupMenu* PopupMenu3 = nullptr;
    platform::PopupMenu* PopupMenu4 = nullptr;
    platform::PopupMenu* PopupMenu5 = nullptr;
    platform::PopupMenu* PopupMenu6 = nullptr;

    // The control groups that modes show and hide together.
    ControlGroup commandButtons() const;
    ControlGroup dateBoxes() const;
    ControlGroup newReminderControls() const;
    ControlGroup reviewControls() const;
    ControlGroup findControls() const;
    // The search text with its caption and the count: findControls without BB4 and BB5.
    ControlGroup searchFields() const;
    // Date entry: the date boxes with M, BB4 and BB5.
    ControlGroup dateEntryControls() const;
    // The exit panel with the children shown together with it.
    ControlGroup exitPanel() const;
    // BB and the print and about buttons above it, whose mouse-move handler modes re-point.
    ControlGroup rightColumnButtons() const;
    // Today, tomorrow, the day after, others.
    std::array<platform::ListBox*, 4> dayLists() const;

    // The table of the window's modes, and entering and leaving a mode through it.
    std::vector<ModeRow> modeTable();
    void enterMode(Mode mode);
    void leaveMode(Mode mode);
    // The banner in the bottom strip, in place of the command buttons, and the other way round:
    // the two faces of the normal mode's strip.
    void showBanner();
    void showCommandButtons();
    bool reviewModeActive() const;
    // markedCount, and Panel10 that shows it.
    void showMarkedCount(int count);

    // The master list ListBox5: every entry gets a tag of its own when it enters the list, and
    // lines shown elsewhere carry the tag of the entry they stand for.
    platform::LineTag newMasterTag();
    // Adds a line to the master list at its sorted place, with a new tag; returns its index.
    int addToMasterList(std::string_view line);
    // Writes the whole master list over the reminder file; throws FileError, with the file
    // left as it was, when that fails. When someone else changed the file since the window last
    // read or wrote it, the master list first takes what the file holds now, with the user's own
    // changes carried onto it. What comes back names (by lineHash) the lines that the user
    // removed and that the file no longer held either.
    std::vector<std::size_t> saveMasterList();
    // The watch of the reminder file calls this. When someone else changed the file, the master
    // list takes it with the user's own changes carried onto it, and the lists show it; open
    // modes stay as they are.
    void reminderFileChanged();
    // For the reminder file's lines as the reading loop reads them (readRecordLines): the tag
    // of the master entry each line stands for, by the line's index, noTag where no entry has
    // the line. fileLines must outlive what comes back.
    std::function<platform::LineTag(std::size_t)> fileLineTags(const PackedLines& fileLines) const;

    // Calendar navigation: day stepping, go to date, month view.
    void BB1Click();
    void BB2Click();
    void BB6Click();
    void BB4Click();
    void BB3Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void BB5Click();
    void MClick();
    void ListMonth();
    // Makes the view date fields the shown date: the date value, the weekday in Panel4 and the
    // date text in Panel2. A date the calendar refuses changes nothing: the user is told and
    // false comes back.
    bool ShowViewDate();

    // New reminder.
    void EnterNewReminderMode();
    void BB7Click();
    void Vlo1Click();
    void Vlo2Click();
    void Vlo3Click();
    void Edit1Change();
    void BB8Click();
    void BB9Click();
    // The keys of the day lists.
    void ListBox1KeyDown(int& key);
    void ListBox2KeyDown(int& key);
    void ListBox3KeyDown(int& key);
    void ListBox4KeyDown(int& key);

    // Editing: a double-click opens the reminder of a line, OK saves it (BB5Click).
    void ListBox1DblClick();
    void ListBox2DblClick();
    void ListBox3DblClick();
    void ListBox4DblClick();
    void ListBox5DblClick();
    // Copies the selected line of a list into lineBuffer and gives its tag; nothing, with
    // lineBuffer unchanged, when no line is selected.
    std::optional<platform::LineTag> TakeSelectedLine(const platform::ListBox& list);
    // The index that the master entry with the tag has now, or -1 when it is gone (or the tag
    // is noTag: the line stood for no entry).
    int FindInMasterList(platform::LineTag tag) const;
    // Deleting: the selected line's reminder leaves the master list and the file.
    void DeleteReminderOfLine(platform::LineTag tag);
    void Vyma1Click();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();

    // Printing: the print menu, the printer set-up and the print commands.
    void BitBtn2Click();
    void BitBtn3Click();
    void DClick();
    void ZClick();
    void PClick();
    void Ostatn1Click();
    void DZPO1Click();
    void DZPO3Click();
    void Vetko1Click();
    // Puts the date line and the sections into RichEdit1, shows it with the page count, and
    // prints it when the user confirms the print dialog.
    void PrintSections(const std::vector<PrintSection>& sections);

    platform::Printer* printer = nullptr;
    platform::PrintDialog* PrintDialog1 = nullptr;
    platform::PrinterSetupDialog* PrinterSetupDialog1 = nullptr;

    // Review: the whole master list with its marks, deleting the marked entries and bringing
    // them back until the list is written.
    void BB11Click();
    void BB12Click();
    void B0Click();
    void B1Click();
    void B2Click();
    void B3Click();
    void B4Click();
    void ListBox5ClickCheck();
    // The search: BB14 opens it, OK runs it; saving an edit of one of its results runs it again
    // with the text it last ran with.
    void BB14Click();
    void RunSearch();
    void rerunSearch();
    // A search whose results the others list shows ends: no line marked, no count, its controls
    // gone and the others list back to its own colour. The caller rebuilds the lists.
    void endSearch();
    // The results of a search for the text, and its marks and counts, without touching the
    // search box or the focus.
    void listSearchResults(const std::string& searchText);

protected:
    // The clock comes back into sight with the time of day.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The first paint leaves the build of the later controls to the next turn of the event loop.
    void paintEvent(QPaintEvent* event) override;

private:
    // The steps of the timer tick, in their order.
    void showTime();
    void stepSlide();
    void turnDayIfNew();
    void walkTitle();
    void countDownToExit();
    void expireSecretClick();
    bool clockInSight() const;

    void stepViewDate(bool forward);
    void applyChosenDate();
    void saveEdit();
    // The double-click of a day list: the edit of the selected line's reminder.
    void openLineOf(platform::ListBox& list);
    // The edit mode with the whole stored line of the entry in Edit2, tied to the entry.
    void openEdit(int entry);
    // The delete commands: the reminder of the list's selected line, if one is selected.
    void deleteSelectedLineOf(const platform::ListBox& list);
    // "Žiaden nález." in the others list, just taken into lineBuffer with its tag.
    bool isNoResultLine(platform::LineTag tag) const;
    // Says that the line stands for no reminder of the master list (the entry has gone, or the
    // file was changed by hand).
    static void tellLineHasNoReminder();
    // The insert commands of the first three day lists: the new-reminder mode with the date
    // that lies daysAfter days after the view date and an empty message.
    void insertNewReminder(int daysAfter);

    // The entries deleted in review since the file was last written go back into the master
    // list, unmarked and sorted with the others (which lose their marks too).
    void restoreReviewDeletions();
    // B0, B1 and B3 as the marks stand: B0 while a line is unmarked, B1 and B3 while one is.
    void applyMarkEnabling();

    // The control that had the focus when a mode that takes it opened.
    std::map<Mode, QPointer<QWidget>> focusBeforeMode_;

    ModeRow modeRow(Mode mode);
    // Whether the mode has the window to itself (see ModeRow).
    bool modeAlone(Mode mode) const;
    void applyModeStep(const ModeStep& step);

private:
    void bindEvents();
    void bindLaterEvents();
    // The later controls lie among the others and take the keys' focus in the order of the form
    // description, as if the form had made them all at once.
    void putLaterControlsInPlace();
    // The command buttons of the part just built show their keys.
    void markCommandKeys();
    // After the first paint; a window not painted within a second builds them then.
    void leaveLaterControlsToFirstPaint();
    bool laterBuilt_ = false;
    bool laterBuildAsked_ = false;
    // What the start read for the master list, until the later controls are built.
    std::optional<PreparedReminders> startMaster_;
    // The keys of the commands. A key presses its command's button where a click could reach
    // it: in view, or behind the banner, which gives way to the command buttons as under the
    // mouse. Whether the button was pressed comes back.
    void bindKeys();
    bool pressCommand(platform::Button& button);
    // Page Up and Page Down in a day list: a day back or forward, which uses the key up.
    void stepDayFromList(platform::ListBox& list, int& key);
    // F6 and Shift+F6: the focus into the lists in view, from one to the next, and after the
    // last back to the control it came from.
    void focusNextList(bool forward);
    QPointer<QWidget> focusBeforeLists_;
    void createMenus();
    void startUp();
    void loadMasterList(PreparedReminders& master);
    // The tag the start gives the entry of the file's line read at readLine.
    static platform::LineTag startTag(std::size_t readLine);
    // The sort of a file read out of order, until finishStart takes what it made.
    std::unique_ptr<StartSort> startSort_;
    std::exception_ptr startFailure_;
    // The day lists came from the lines as read, before the sort.
    bool firstListsAsRead_ = false;
    // Tells what the start made of the conflict copies beside the file.
    void tellCopiesAtStart(const ReminderFile::CopiesTaken& copies);
    // The view date and search state as a rebuild of the day lists sees them.
    DayListView dayListView() const;
    // What every rebuild of the day lists leaves in the module state besides the lines.
    void takeDayListOutcome(const DayListOutcome& outcome);
    void applySettings();
    // The master list takes the lines of incoming, which someone else changed from those of
    // base, with the user's own changes carried onto them: entries that go on keep their tags
    // and marks. Gives what carryChanges found removed elsewhere.
    std::vector<std::size_t> carryOutsideChange(const LineBase& base, const PackedLines& incoming);
    class MasterListFile;

    // The add request of the last hide was refused: the window must not vanish without icon.
    bool trayRefused_ = false;
    // The first start's welcome has brought up the command buttons and its hint.
    bool welcomed_ = false;
    // The tag that the master list's latest entry got; tags are never given twice in a run.
    platform::LineTag lastMasterTag_ = platform::noTag;
    // The master entry that the open edit replaces on OK: its tag, so that deletions and
    // restores in the meantime cannot point the edit at another entry.
    platform::LineTag editedTag_ = platform::noTag;
    // The entry's line as the edit found it, and whether a change made outside took the entry
    // away: OK then saves the edited line as a new reminder.
    std::string editedOriginal_;
    bool editedEntryGoneOutside_ = false;

    // What the reminder file held when the window last read or wrote it, the lines that the
    // user's changes since then are measured against, and the entries that wait for a save.
    ReminderFile reminderFile_{hostPath(reminderFilePath)};
    std::unique_ptr<platform::FileWatch> reminderWatch_;
};

// The window of the running program; the tray and the general handlers reach it here.
extern TForm1* Form1;

ControlGroup concat(ControlGroup first, const ControlGroup& second);
void showGroup(const ControlGroup& group);
void hideGroup(const ControlGroup& group);
void bindMouseMove(const ControlGroup& group, const platform::NamedHandler& handler);
