#include "tests/window/EditingFixture.h"

#include "data/Text.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Texts pasted into the boxes whose text reaches the reminder file or the search, as the user
// pastes them: through the clipboard and Ctrl+V, over what the box holds. Today is 30.4.2004.
class PastedText : public Editing {
protected:
    static void pasteOverAll(const QString& text) {
        QApplication::clipboard()->setText(text);
        QWidget* box = QApplication::focusWidget();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    static void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    // A box of the window, opened with the focus in it, and what Enter there does with its text.
    struct Box {
        const char* name;
        int limit;
        Lines reminders;
        std::function<platform::Edit*(TForm1&)> open;
        // The text pasted around the character under test, UTF-8.
        const char* before;
        const char* after;
        // That the text the box kept (UTF-8) went where Enter sends it.
        std::function<void(PastedText&, const std::string&)> expectTaken;
    };

    // The reminder file holds the lines, and the next start reads them as they are.
    void expectInTheFile(const Lines& utf8Lines) {
        EXPECT_EQ(reminderFile(), fileOf(utf8Lines));
        form_.reset();
        TForm1& again = start();
        EXPECT_EQ(Editing::utf8Lines(*again.ListBox5), utf8Lines);
        EXPECT_EQ(reminderFile(), fileOf(utf8Lines));
    }

    static std::vector<Box> boxes() {
        return {
            // A reminder shown today: with none shown, the window would offer to end.
            {"the message box of a new reminder",
             55,
             {reminderLine(30, 4, "Dnes")},
             [](TForm1& f) {
                 // Insert in the Today list presets today's date and focuses the message box.
                 QTest::keyClick(f.ListBox1, Qt::Key_Insert);
                 return f.Edit1;
             },
             "Prvý riadok",
             "Druhý 12 5 riadok",
             [](PastedText& t, const std::string& kept) {
                 t.expectInTheFile({reminderLine(30, 4, "Dnes"), reminderLine(30, 4, kept)});
             }},
            {"the edit box",
             65,
             {reminderLine(30, 4, "Staré")},
             [](TForm1& f) {
                 open(*f.ListBox1, "30.4.");
                 return f.Edit2;
             },
             " 30  4 Prvý riadok",
             "Druhý 12 5 riadok",
             [](PastedText& t, const std::string& kept) { t.expectInTheFile({kept}); }},
            {"the search box",
             65,
             {reminderLine(30, 4, "Prvý riadok Druhý 12 5 riadok"),
              reminderLine(30, 4, "Prvý riadokDruhý")},
             [](TForm1& f) {
                 f.BB13MouseMove();
                 f.BB14->click();
                 return f.Edit2;
             },
             "riadok",
             "Druhý",
             [](PastedText& t, const std::string& kept) {
                 TForm1& f = t.form();
                 EXPECT_EQ(utf8(moduleState.lastSearchText), kept);
                 const Lines found =
                     kept == "riadok Druhý"
                         ? Lines{reminderLine(30, 4, "Prvý riadok Druhý 12 5 riadok")}
                         : Lines{reminderLine(30, 4, "Prvý riadokDruhý")};
                 EXPECT_EQ(utf8Lines(*f.ListBox4), found);
             }},
        };
    }
};

TEST_F(PastedText, ALineBreakOrTabBecomesABlankAndOtherControlCharactersAreDropped) {
    const struct {
        const char* what;
        QString pasted;
        const char* kept;
    } characters[] = {
        {"LF", QStringLiteral("\n"), " "},      {"CR", QStringLiteral("\r"), " "},
        {"CR LF", QStringLiteral("\r\n"), " "}, {"Tab", QStringLiteral("\t"), " "},
        {"NUL", QString(QChar(u'\0')), ""},     {"line separator", QString(QChar(0x2028)), ""},
    };
    for (const Box& box : boxes()) {
        for (const auto& c : characters) {
            SCOPED_TRACE(std::string(box.name) + ", " + c.what);
            TForm1& f = startWith(box.reminders);
            platform::Edit* edit = box.open(f);
            ASSERT_EQ(QApplication::focusWidget(), edit->lineEdit());
            pasteOverAll(QString::fromUtf8(box.before) + c.pasted + QString::fromUtf8(box.after));
            const std::string kept = std::string(box.before) + c.kept + box.after;
            EXPECT_EQ(utf8(edit->caption()), kept);
            pressEnter();
            box.expectTaken(*this, kept);
            form_.reset();
        }
    }
}

TEST_F(PastedText, TheBoxesLimitCountsThePastedTextAsTheBoxKeepsIt) {
    for (const Box& box : boxes()) {
        SCOPED_TRACE(box.name);
        TForm1& f = startWith(box.reminders);
        platform::Edit* edit = box.open(f);
        // Breaks and NULs early in a text longer than the box: what follows them fills it.
        QString pasted = QString::fromUtf8(box.before) + QStringLiteral("\r\n");
        pasted += QChar(u'\0');
        pasted += QStringLiteral("\t") + QString(box.limit, QLatin1Char('x'));
        pasteOverAll(pasted);
        const std::string kept = utf8(
            w(std::string(box.before) + "  " + std::string(box.limit, 'x')).substr(0, box.limit));
        EXPECT_EQ(utf8(edit->caption()), kept);
        // Full, the box takes no further key.
        QTest::keyClicks(QApplication::focusWidget(), "y");
        EXPECT_EQ(utf8(edit->caption()), kept);
        if (edit == f.Edit1) {
            EXPECT_EQ(f.Panel11->caption(), "0");
        }
        form_.reset();
    }
}

} // namespace
