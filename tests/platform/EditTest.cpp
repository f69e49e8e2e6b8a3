#include "tests/platform/PlatformFixture.h"

#include "data/Text.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An edit between two buttons, with a default button below.
struct EditBetweenButtons {
    explicit EditBetweenButtons(platform::Form& form)
        : before(new platform::Button(&form)), edit(new platform::Edit(&form)),
          after(new platform::Button(&form)), ok(new platform::Button(&form)) {
        before->setGeometry(0, 0, 60, 20);
        edit->setGeometry(0, 30, 200, 22);
        after->setGeometry(0, 60, 60, 20);
        ok->setGeometry(0, 90, 60, 30);
        ok->setDefaultRole(true);
        ok->onClick = [this] { ++oks; };
        edit->setHint(text::fromUtf8("Správa"));
        edit->setMaxLength(6);
        edit->onChange = [this] { seen.push_back(text::toUtf8(edit->caption())); };
    }

    platform::Button* before;
    platform::Edit* edit;
    platform::Button* after;
    platform::Button* ok;
    int oks = 0;
    std::vector<std::string> seen; // UTF-8
};

class EditFirstUse : public PlatformFixture {
protected:
    // Keys where the focus is, as the keyboard delivers them.
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // A plain line edit beside the edit, with its size and text.
    QLineEdit& lineEditLike(const platform::Edit& edit) {
        auto* plain = new QLineEdit(form_.get());
        plain->setGeometry(QRect(QPoint(200, 200), edit.size()));
        plain->setText(edit.text());
        plain->show();
        return *plain;
    }

    // Each character as a key of its own, also those no key of the test's keyboard has.
    static void type(QWidget& widget, const QString& text) {
        for (const char32_t character : text.toUcs4()) {
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown,
                                QString::fromUcs4(&character, 1), Qt::NoModifier);
        }
    }
};

} // namespace

// The edit gets its line edit when it is first shown or used; whichever comes first, the user
// and the window meet the same edit.
TEST_F(EditFirstUse, TheEditBehavesTheSameWhetherUsedBeforeOrAfterItIsFirstShown) {
    struct Case {
        const char* how;
        std::function<void(EditBetweenButtons&)> bringUp;
    };
    const std::vector<Case> cases = {
        {"shown with the window", [&](EditBetweenButtons&) { showForm(); }},
        {"given its text before the window is shown",
         [&](EditBetweenButtons& k) {
             k.edit->setCaption(w("ab"));
             showForm();
         }},
        {"given its text while hidden, then shown",
         [&](EditBetweenButtons& k) {
             k.edit->hide();
             showForm();
             k.edit->setCaption(w("ab"));
             k.edit->show();
         }},
        {"shown after the window",
         [&](EditBetweenButtons& k) {
             k.edit->hide();
             showForm();
             k.edit->show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        form_ = std::make_unique<platform::Form>();
        form_->setClientSize(400, 300);
        EditBetweenButtons k(*form_);
        c.bringUp(k);
        platform::Edit& edit = *k.edit;
        // On the screen it looks like a line edit of its size with its text.
        EXPECT_EQ(edit.grab().toImage(), lineEditLike(edit).grab().toImage());
        edit.setCaption(w("ab"));
        int returns = 0;
        QObject::connect(edit.lineEdit(), &QLineEdit::returnPressed, [&] { ++returns; });

        edit.setFocus();
        EXPECT_EQ(QApplication::focusWidget(), edit.lineEdit());
        EXPECT_TRUE(edit.hasFocus());
        // Typed into the edit: what Windows-1250 cannot hold is dropped, the length is limited.
        edit.setCursorPosition(1);
        type(edit, QString::fromUtf8("ž中xyzw"));
        EXPECT_EQ(utf8(edit.caption()), "ažxyzb");
        EXPECT_EQ(edit.cursorPosition(), 5);
        edit.setSelection(0, 1);
        type(edit, QStringLiteral("Q"));
        EXPECT_EQ(utf8(edit.caption()), "Qžxyzb");
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(k.oks, 1);

        // Where the focus is, as the keyboard delivers keys: Enter presses the default button
        // once and leaves the text alone.
        press(Qt::Key_End);
        press(Qt::Key_Backspace);
        press(Qt::Key_Return);
        EXPECT_EQ(utf8(edit.caption()), "Qžxyz");
        EXPECT_EQ(k.oks, 2);
        EXPECT_EQ(returns, 2);
        EXPECT_EQ(k.seen, (std::vector<std::string>{"ab", "ažb", "ažxb", "ažxyb", "ažxyzb",
                                                    "Qžxyzb", "Qžxyz"}));

        // Tab and Backtab pass through the edit in its place among the controls.
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), k.after);
        press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), edit.lineEdit());
        press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), k.before);
        click(edit);
        EXPECT_TRUE(edit.hasFocus());

        // A screen reader meets the line edit under the edit's hint, and no second name.
        EXPECT_EQ(edit.lineEdit()->accessibleName(), QString::fromUtf8("Správa"));
        EXPECT_EQ(edit.accessibleName(), QString());
        edit.setHint(w("Iná správa"));
        EXPECT_EQ(edit.lineEdit()->accessibleName(), QString::fromUtf8("Iná správa"));
        // The mouse resting on it shows the hint.
        QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit.lineEdit(), &rest);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Iná správa"));
        QToolTip::hideText();

        // It still looks like a line edit of its size with its text after a resize.
        edit.resize(150, 22);
        k.before->setFocus();
        EXPECT_EQ(edit.grab().toImage(), lineEditLike(edit).grab().toImage());
    }
}

namespace {

// An edit of at most twelve characters, focused in a shown window.
class EditInput : public PlatformFixture {
protected:
    EditInput() {
        edit_->setGeometry(10, 10, 300, 22);
        edit_->setMaxLength(12);
        showForm();
        edit_->setFocus();
    }

    // The ways a user puts a text into the edit without typing it key by key.
    struct Way {
        const char* how;
        std::function<void(platform::Edit&, const QString&)> put;
    };
    static std::vector<Way> ways() {
        return {
            {"Ctrl+V",
             [](platform::Edit&, const QString& text) {
                 QApplication::clipboard()->setText(text);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
             }},
            {"Shift+Insert",
             [](platform::Edit& edit, const QString& text) {
                 QApplication::clipboard()->setText(text);
                 QTest::keyClick(edit.lineEdit(), Qt::Key_Insert, Qt::ShiftModifier);
             }},
            {"dropped",
             [](platform::Edit& edit, const QString& text) {
                 QMimeData data;
                 data.setText(text);
                 QLineEdit& line = *edit.lineEdit();
                 const QPointF at = line.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
                 const QPoint point = at.toPoint();
                 QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
                 QApplication::sendEvent(&line, &enter);
                 QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, {});
                 QApplication::sendEvent(&line, &move);
                 QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(&line, &drop);
             }},
            {"composed by an input method",
             [](platform::Edit& edit, const QString& text) {
                 QInputMethodEvent event;
                 event.setCommitString(text);
                 QApplication::sendEvent(&edit, &event);
             }},
        };
    }

    platform::Edit* edit_ = new platform::Edit(form_.get());
};

QString withNul(const char* before, const char* after) {
    return QString::fromUtf8(before) + QChar(u'\0') + QString::fromUtf8(after);
}

} // namespace

// Whatever way a text comes in, the edit holds it as one line of Windows-1250 characters.
TEST_F(EditInput, ALineBreakOrTabBecomesABlankAndOtherControlCharactersAreDropped) {
    const struct {
        const char* what;
        QString put;
        const char* kept; // UTF-8, put between "a" and "b"
    } cases[] = {
        {"LF", QStringLiteral("x\ny"), "x y"},
        {"CR", QStringLiteral("x\ry"), "x y"},
        {"CR LF", QStringLiteral("x\r\ny"), "x y"},
        {"LF CR", QStringLiteral("x\n\ry"), "x  y"},
        {"a line end at the end", QStringLiteral("xy\r\n"), "xy "},
        {"Tab", QStringLiteral("x\ty"), "x y"},
        {"NUL", withNul("x", "y"), "xy"},
        {"other C0 controls", QStringLiteral("x\x01\x0b\x0c\x1b\x1fy"), "xy"},
        {"DEL", QStringLiteral("x\x7fy"), "xy"},
        {"C1 controls, one of them a Windows-1250 byte", QString::fromUtf8("x\u0081\u0085\u0090y"),
         "xy"},
        {"line and paragraph separators", QString::fromUtf8("x\u2028y\u2029z"), "xyz"},
        {"Slovak letters", QString::fromUtf8("Ľ\tž"), "Ľ ž"},
    };
    for (const Way& way : ways()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.how) + ", " + c.what);
            edit_->setCaption("ab");
            edit_->setCursorPosition(1);
            way.put(*edit_, c.put);
            EXPECT_EQ(utf8(edit_->caption()), std::string("a") + c.kept + "b");
            EXPECT_EQ(edit_->cursorPosition(), 1 + QString::fromUtf8(c.kept).size());
        }
    }
}

// The maximum length counts what the edit keeps: a paste is filtered first, then cut.
TEST_F(EditInput, TheMaximumLengthCutsAPasteAfterItsControlCharactersAreTakenOut) {
    const struct {
        const char* what;
        QString put;
        const char* kept; // UTF-8, put between "a" and "b"
    } cases[] = {
        {"CR LF in the room", QStringLiteral("1234\r\n56789\t0123"), "1234 56789"},
        {"NUL in the room", withNul("1234", "567890123"), "1234567890"},
        {"CR LF at the edge of the room", QStringLiteral("123456789\r\nxyz"), "123456789 "},
    };
    for (const Way& way : ways()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.how) + ", " + c.what);
            edit_->setCaption("ab");
            edit_->setCursorPosition(1);
            way.put(*edit_, c.put);
            EXPECT_EQ(utf8(edit_->caption()), std::string("a") + c.kept + "b");
        }
    }
    // Full, the edit takes nothing more, by paste or by key.
    edit_->setCaption("abcdefghijkl");
    QApplication::clipboard()->setText(QStringLiteral("\r\n"));
    QTest::keyClick(edit_->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(edit_->lineEdit(), "m");
    EXPECT_EQ(edit_->caption(), "abcdefghijkl");
}

// A text that code sets, such as a line of a hand-edited file, keeps its tab and its other
// control characters, also while the user changes the text around them.
TEST_F(EditInput, ATextSetByCodeKeepsItsControlCharactersThroughTheUsersChanges) {
    const std::string stored = std::string(" 1  5 a\tb") + '\0' + "c\x01";
    edit_->setMaxLength(20);
    edit_->setCaption(stored);
    EXPECT_EQ(edit_->caption(), stored);
    edit_->end(false);
    QTest::keyClicks(edit_->lineEdit(), "x");
    EXPECT_EQ(edit_->caption(), stored + "x");
    edit_->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("\t"));
    QTest::keyClick(edit_->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit_->caption(), "  1  5 a\tb" + std::string(1, '\0') + "c\x01x");
}
