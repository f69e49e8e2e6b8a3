#pragma once

// Opening, editing and deleting reminders as the user does: lines of the lists double-clicked
// and selected with the mouse, keys typed, the reminder file read back byte for byte.

#include "tests/window/WindowFixture.h"

#include "data/Text.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QTest>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class Editing : public WindowFixture {
protected:
    using Lines = std::vector<std::string>;

    // The window active, so that the focus moves as it does for the user.
    TForm1& startActive() {
        TForm1& f = start();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    TForm1& startWith(const Lines& utf8Reminders) {
        writeReminders(utf8Reminders);
        return startActive();
    }

    // The file as the window writes it: Windows-1250, every line ended by CR LF.
    static std::string fileOf(const Lines& utf8Lines) {
        std::string bytes;
        for (const std::string& line : utf8Lines) {
            bytes += text::fromUtf8(line) + "\r\n";
        }
        return bytes;
    }
    std::string reminderFile() const { return dir_.read("DATA/PAMATAJ.ANO"); }

    // The index of the occurrence-th line of the list that begins with the UTF-8 text.
    static int lineStartingWith(const platform::ListBox& list, std::string_view utf8Start,
                                int occurrence = 0) {
        const std::string start = text::fromUtf8(utf8Start);
        for (int index = 0; index < list.lineCount(); ++index) {
            if (list.line(index).compare(0, start.size(), start) == 0 && occurrence-- == 0) {
                return index;
            }
        }
        ADD_FAILURE() << "no line " << utf8Start << " in " << list.objectName().toStdString();
        return -1;
    }

    // Where a line of a list is, in its viewport.
    static QPoint centreOf(platform::ListBox& list, int index) {
        list.scrollToLine(index);
        return list.lineRect(index).center();
    }
    static void click(platform::ListBox& list, int index) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, index));
    }
    static void doubleClick(platform::ListBox& list, int index) {
        const QPoint at = centreOf(list, index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }
    // Opens the line of the list that begins with the text.
    static void open(platform::ListBox& list, std::string_view utf8Start, int occurrence = 0) {
        doubleClick(list, lineStartingWith(list, utf8Start, occurrence));
    }
    // Selects the line with a click and presses Delete in the list.
    static void deleteWithKey(platform::ListBox& list, std::string_view utf8Start,
                              int occurrence = 0) {
        click(list, lineStartingWith(list, utf8Start, occurrence));
        QTest::keyClick(&list, Qt::Key_Delete);
    }

    // Types each character as a key that carries it, as a keyboard layout with the letter does.
    static void type(QWidget* widget, std::string_view utf8) {
        for (const char32_t character : QString::fromUtf8(utf8.data(), utf8.size()).toUcs4()) {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown,
                                QString::fromUcs4(&character, 1), Qt::NoModifier);
        }
    }
    // Adds the text at the end of the line being edited and presses Enter there.
    static void appendAndSave(TForm1& f, std::string_view utf8) {
        f.Edit2->end(false);
        type(f.Edit2, utf8);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
    }

    // The edit's controls are shown and editMode is on.
    static bool editOpen(const TForm1& f) {
        return moduleState.editMode == 1 && f.Edit2->shown() && f.BB4->shown() && f.BB5->shown() &&
               f.Panel14->shown();
    }
    static bool editClosed(const TForm1& f) {
        return moduleState.editMode == 0 && !f.Edit2->shown() && !f.BB4->shown() &&
               !f.BB5->shown() && !f.Panel14->shown();
    }

    // That each widget is in view, or that none is; a failure names the widget.
    static void expectVisible(std::initializer_list<QWidget*> widgets, bool visible) {
        for (QWidget* widget : widgets) {
            EXPECT_EQ(widget->isVisible(), visible) << widget->objectName().toStdString();
        }
    }
    // That each control's mouse-move slot holds the named handler.
    static void expectMouseMove(std::initializer_list<platform::Control*> controls,
                                std::string_view handler) {
        for (platform::Control* control : controls) {
            EXPECT_EQ(control->onMouseMove.name, handler)
                << control->widget().objectName().toStdString();
        }
    }

    // That the one message shown so far is that of a save that failed: it names the reminder file
    // and gives the reason.
    void expectOneSaveFailure() const {
        ASSERT_EQ(messages_.texts.size(), 1u);
        const std::string lead = "Súbor DATA/PAMATAJ.ANO sa nepodarilo uložiť: ";
        EXPECT_EQ(messages_.texts[0].substr(0, lead.size()), lead);
        EXPECT_GT(messages_.texts[0].size(), lead.size()) << "no reason given";
    }

    // Two ways the reminder file cannot be saved, for root as for anyone: the data folder takes
    // no new file (the save's temporary), or the disk is full.
    enum class Unsavable { readOnlyFolder, fullDisk };
    static constexpr Unsavable unsavableKinds[] = {Unsavable::readOnlyFolder, Unsavable::fullDisk};
    static const char* nameOf(Unsavable kind) {
        return kind == Unsavable::readOnlyFolder ? "read-only data folder" : "full disk";
    }
    // Does what the user does while the file cannot be saved.
    void whileUnsavable(Unsavable kind, const std::function<void()>& act) {
        if (kind == Unsavable::fullDisk) {
            FileSizeLimit full(1);
            act();
            return;
        }
        ReadOnlyFolder folder(dir_.path() / "DATA");
        ASSERT_TRUE(folder.refusesNewFiles());
        act();
    }

    // What the lists say about a line that stands for no reminder.
    static constexpr const char* noReminderMessage =
        "Pripomienka tohto riadku už v zozname nie je.";
};
