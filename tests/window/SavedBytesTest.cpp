/*
 * Runs the add, edit, delete, review and merge paths of the window and compares the reminder file
 * they leave with the expected bytes. A table pairs an action with the lines it should produce.
 * Each case starts a window on the same list, acts through the form's own handlers and reads the
 * file back. The expected lists follow the written columns, day first, then month, then text, so 5
 * March stands between 3 May and 24 December. A line just edited is the exception: it keeps its
 * place until a later change puts the list in order again.
 */
#include "tests/window/EditingFixture.h"

#include "data/StringListFile.h"
#include "platform/controls/CheckListBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Today is Friday 30 April 2004.

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The starting list is out of order (30 April before 24 December, 5 March last), so a save that
// merely copied the lines would fail the comparison.
class SavedBytes : public Editing {
protected:
    // Twins, lines that differ in case or accents only, a long one and one out of order.
    const Lines loaded = {reminderLine(1, 1, "Nový rok"),
                          reminderLine(1, 5, "Mama"),
                          reminderLine(1, 5, "Mama"),
                          reminderLine(1, 5, "Máma"),
                          reminderLine(2, 5, "plyn"),
                          reminderLine(2, 5, "Plyn 2"),
                          reminderLine(3, 5, "Čaj o piatej"),
                          reminderLine(3, 5, "Chata"),
                          reminderLine(30, 4, "Zubár"),
                          reminderLine(24, 12, "Štedrý deň"),
                          reminderLine(5, 3, "Ručne písaná, mimo poradia")};

    // The lines go to a side name first and the rename then swaps the whole file in, so a reader
    // never meets it half written. They are stored in the order given, unsorted.
    void writeOutside(const Lines& utf8Lines) {
        dir_.write("DATA/PAMATAJ.ANO.editor", fileOf(utf8Lines));
        fs::rename(dir_.path() / "DATA/PAMATAJ.ANO.editor", dir_.path() / "DATA/PAMATAJ.ANO");
    }
    // The order of the calls matters: BB7Click begins the entry, the fields are filled, and
    // BB8Click saves what they hold at that moment.
    void addReminder(TForm1& f, const char* day, const char* month, const char* utf8Text) {
        f.BB7Click();
        f.ComboBox1->setCaption(day);
        f.ComboBox2->setCaption(month);
        f.Edit1->setCaption(w(utf8Text));
        f.BB8Click();
    }
    // Gives the first match, so for twins it is the upper one. A missing line fails the test
    // without stopping it, and the caller goes on with -1.
    int masterIndexOf(const TForm1& f, const std::string& utf8Line) {
        const std::string line = w(utf8Line);
        for (int index = 0; index < f.ListBox5->lineCount(); ++index) {
            if (f.ListBox5->line(index) == line) {
                return index;
            }
        }
        ADD_FAILURE() << "no line " << utf8Line;
        return -1;
    }
};

} // namespace

// The bytes each kind of save leaves in the file: which lines, in which order, with which line
// ends. A change of how the list reaches the file must leave them byte for byte as they are.
TEST_F(SavedBytes, EachKindOfSaveWritesTheListInTheProgramsOrder) {
    struct Case {
        const char* what;
        std::function<void(TForm1&)> act;
        Lines file;
    };
    const std::vector<Case> cases = {
        {"a new reminder beside its twins in case",
         [&](TForm1& f) { addReminder(f, "1", "5", "mama"); },
         {"  1  1 Nový rok", "  1  5 Mama", "  1  5 Mama", "  1  5 mama", "  1  5 Máma",
          "  2  5 plyn", "  2  5 Plyn 2", "  3  5 Čaj o piatej", "  3  5 Chata",
          "  5  3 Ručne písaná, mimo poradia", " 24 12 Štedrý deň", " 30  4 Zubár"}},
        {"an edit, which keeps the line's place",
         [&](TForm1& f) {
             // The new text moves the date from 2 May to 9 September, yet the line stays fifth,
             // between Máma and Plyn 2. Sorted, it would come after 5 March.
             f.ListBox5->setSelectedIndex(masterIndexOf(f, reminderLine(2, 5, "plyn")));
             f.ListBox5DblClick();
             f.Edit2->setCaption(w(reminderLine(9, 9, "Plyn upravený")));
             f.BB5Click();
         },
         {"  1  1 Nový rok", "  1  5 Mama", "  1  5 Mama", "  1  5 Máma", "  9  9 Plyn upravený",
          "  2  5 Plyn 2", "  3  5 Čaj o piatej", "  3  5 Chata",
          "  5  3 Ručne písaná, mimo poradia", " 24 12 Štedrý deň", " 30  4 Zubár"}},
        {"a delete of one of two twins",
         [&](TForm1& f) {
             // The tag names one entry where the text would fit both twins, so exactly one Mama
             // must remain.
             f.DeleteReminderOfLine(f.ListBox5->tag(masterIndexOf(f, reminderLine(1, 5, "Mama"))));
         },
         {"  1  1 Nový rok", "  1  5 Mama", "  1  5 Máma", "  2  5 plyn", "  2  5 Plyn 2",
          "  3  5 Čaj o piatej", "  3  5 Chata", "  5  3 Ručne písaná, mimo poradia",
          " 24 12 Štedrý deň", " 30  4 Zubár"}},
        {"a delete in review",
         [&](TForm1& f) {
             // The checks choose the entries, B3Click deletes them and BB12Click ends the review.
             // The file is compared only after that last click.
             f.BB11Click();
             f.ListBox5->setChecked(masterIndexOf(f, reminderLine(3, 5, "Chata")), true);
             f.ListBox5->setChecked(masterIndexOf(f, reminderLine(1, 1, "Nový rok")), true);
             f.B3Click();
             f.BB12Click();
         },
         {"  1  5 Mama", "  1  5 Mama", "  1  5 Máma", "  2  5 plyn", "  2  5 Plyn 2",
          "  3  5 Čaj o piatej", "  5  3 Ručne písaná, mimo poradia", " 24 12 Štedrý deň",
          " 30  4 Zubár"}},
        {"an outside change, then a new reminder",
         [&](TForm1& f) {
             Lines outside = loaded;
             // Index 4 is plyn, so with the PLYN added below, the two lines differ only in case.
             // The merge must still drop one and take in the other.
             outside.erase(outside.begin() + 4);
             outside.push_back(reminderLine(2, 5, "PLYN"));
             outside.push_back(reminderLine(4, 5, "Odinakiaľ"));
             writeOutside(outside);
             f.reminderFileChanged();
             addReminder(f, "4", "5", "Aj tu");
         },
         {"  1  1 Nový rok", "  1  5 Mama", "  1  5 Mama", "  1  5 Máma", "  2  5 PLYN",
          "  2  5 Plyn 2", "  3  5 Čaj o piatej", "  3  5 Chata", "  4  5 Aj tu",
          "  4  5 Odinakiaľ", "  5  3 Ručne písaná, mimo poradia", " 24 12 Štedrý deň",
          " 30  4 Zubár"}},
        {"an edit, then an outside change and a save",
         [&](TForm1& f) {
             f.ListBox5->setSelectedIndex(masterIndexOf(f, reminderLine(24, 12, "Štedrý deň")));
             f.ListBox5DblClick();
             f.Edit2->setCaption(w(reminderLine(1, 2, "Presunutý")));
             f.BB5Click();
             // Built from the file as the edit left it, not from loaded: otherwise the outside
             // version would also bring back Štedrý deň and undo the edit.
             Lines outside = splitLines(utf8(reminderFile()));
             outside.push_back(reminderLine(6, 6, "Zvonka"));
             writeOutside(outside);
             // The case does not announce the outside change itself, so this save must not
             // overwrite Zvonka. It also moves Presunutý from its kept place to its sorted one,
             // second in the file.
             addReminder(f, "7", "7", "Nová");
         },
         {"  1  1 Nový rok", "  1  2 Presunutý", "  1  5 Mama", "  1  5 Mama", "  1  5 Máma",
          "  2  5 plyn", "  2  5 Plyn 2", "  3  5 Čaj o piatej", "  3  5 Chata",
          "  5  3 Ručne písaná, mimo poradia", "  6  6 Zvonka", "  7  7 Nová", " 30  4 Zubár"}},
        {"a conflict copy merged",
         [&](TForm1& f) {
             // Only the two lines added here are new to the list. The pair of Mama must stay a
             // pair, not become four, while MAMA counts as a line of its own.
             Lines copy = loaded;
             copy.push_back(reminderLine(8, 8, "Z druhého počítača"));
             copy.push_back(reminderLine(1, 5, "MAMA"));
             // The stream is a temporary, closed at the end of this statement, so the copy is
             // complete before the rename gives it the name of a conflict copy.
             std::ofstream(dir_.path() / "DATA/.incoming", std::ios::binary) << fileOf(copy);
             fs::rename(dir_.path() / "DATA/.incoming",
                        dir_.path() / "DATA/PAMATAJ.sync-conflict-20040430-100000-ABCDEFG.ANO");
             f.reminderFileChanged();
         },
         {"  1  1 Nový rok", "  1  5 Mama", "  1  5 Mama", "  1  5 MAMA", "  1  5 Máma",
          "  2  5 plyn", "  2  5 Plyn 2", "  3  5 Čaj o piatej", "  3  5 Chata",
          "  5  3 Ručne písaná, mimo poradia", "  8  8 Z druhého počítača", " 24 12 Štedrý deň",
          " 30  4 Zubár"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = startWith(loaded);
        c.act(f);
        EXPECT_EQ(reminderFile(), fileOf(c.file));
        EXPECT_TRUE(messages_.texts.empty());
        // Ends this window before the next case starts one on the original list.
        form_.reset();
    }
}
