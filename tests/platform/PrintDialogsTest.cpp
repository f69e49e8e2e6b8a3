// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's print, page set-up and file dialogs as the program shows them: every text in Slovak, and
// printing to a file offered in the user's documents folder.

#include "platform/printer/PrintDialogs.h"
#include "platform/printer/Printer.h"
#include "platform/system/Application.h"
#include "platform/system/Clock.h"
#include "tests/support/LinkedPrintModule.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempWorkDir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Installed before every other translator, so Qt asks it last: it hears exactly the texts that
// neither Qt's catalogue nor the program's own translation knew, and that Qt then shows as
// written, in English.
class UnansweredTexts final : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override {
        if (source != nullptr && *source != '\0') {
            heard.insert(QString::fromUtf8(source));
        }
        return {};
    }
    bool isEmpty() const override { return false; }

    mutable QSet<QString> heard;
};

// A text that a person reads as a word: two small letters in a row. Sizes such as "A4" or
// "JIS B5" and counts such as "2 (2x1)" read the same in every language.
bool hasWord(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\p{Ll}\\p{Ll}"));
    return word.match(text).hasMatch();
}

// Every text that a window shows or shows on demand, each with where it is: titles, captions,
// tips, the items of drop-downs and lists, column headings and menu entries. What the user
// typed or the system named (a file's path in a field, a folder's name in a list) is never
// one of Qt's texts, so it is never heard untranslated either.
QStringList shownTexts(QWidget& window) {
    QStringList texts;
    const auto add = [&](const QWidget& where, const QString& text) {
        if (!text.isEmpty()) {
            texts << text + QStringLiteral("    (") +
                         QString::fromUtf8(where.metaObject()->className()) + u' ' +
                         where.objectName() + u')';
        }
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible()) {
            continue;
        }
        if (widget->isWindow()) {
            add(*widget, widget->windowTitle());
        }
        add(*widget, widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(*widget, label->text());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(*widget, button->text());
        }
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            add(*widget, group->title());
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(*widget, tabs->tabText(i));
            }
        }
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i) {
                add(*widget, box->itemText(i));
            }
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            add(*widget, edit->placeholderText());
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            add(*widget, spin->specialValueText());
        }
        if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            add(*widget, spin->prefix());
            add(*widget, spin->suffix());
        }
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) {
            add(*widget, spin->prefix());
            add(*widget, spin->suffix());
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel& model = *view->model();
            const QModelIndex root = view->rootIndex();
            auto* tree = qobject_cast<QTreeView*>(widget);
            for (int column = 0; column < model.columnCount(root); ++column) {
                if (tree != nullptr && !tree->isHeaderHidden() && !tree->isColumnHidden(column)) {
                    add(*widget, model.headerData(column, Qt::Horizontal).toString());
                }
                for (int row = 0; row < model.rowCount(root); ++row) {
                    add(*widget, model.index(row, column, root).data().toString());
                }
            }
        }
    }
    // The entries of the windows' menus: the file list's own, the columns' choice.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->isVisible()) {
            add(window, action->text());
        }
    }
    return texts;
}

// The texts of a dialog as it shows them on each of its tabs.
QStringList textsOnEveryTab(QWidget& dialog) {
    QStringList texts = shownTexts(dialog);
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            texts << shownTexts(dialog);
        }
    }
    return texts;
}

// Calls look with the next modal dialog that opens, as it is on the screen, and then closes
// it as Esc would, unless look closed it.
void onNextDialog(std::function<void(QDialog&)> look) {
    QWidget* const before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, before, look] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog == before || !dialog->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        look(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer->start();
}

template <typename Widget> Widget& child(QWidget& parent, const char* name) {
    auto* found = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("the dialog has no ") + name);
    }
    return *found;
}

// Waits until the file dialog lists the folder it opened in.
void waitForTheListing(QDialog& files) {
    auto& view = child<QTreeView>(files, "treeView");
    if (!QTest::qWaitFor([&] { return view.model()->rowCount(view.rootIndex()) > 0; }, 5000)) {
        throw std::runtime_error("the file dialog listed nothing in 5 s");
    }
}

// The print dialog and what opens from it: its options, the printer's properties and the
// choice of the file, found by the names and texts Qt gives them. Each window's title goes
// into seen.
QStringList printDialogTexts(QDialog& dialog, QStringList& seen) {
    seen << dialog.windowTitle();
    QStringList texts = textsOnEveryTab(dialog);
    const QString moreOptions = QCoreApplication::translate("QPrintDialog", "&Options >>");
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == moreOptions) {
            button->click();
            texts << textsOnEveryTab(dialog);
        }
    }
    onNextDialog([&](QDialog& properties) {
        seen << properties.windowTitle();
        texts << textsOnEveryTab(properties);
    });
    child<QPushButton>(dialog, "properties").click();
    onNextDialog([&](QDialog& files) {
        seen << files.windowTitle();
        waitForTheListing(files);
        texts << textsOnEveryTab(files);
    });
    child<QToolButton>(dialog, "fileBrowser").click();
    return texts;
}

// Confirms the print dialog as its Tlačiť button does.
void confirm(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

class PrintDialogs : public ::testing::Test {
protected:
    PrintDialogs() {
        // No print server: the dialogs show the same choices on every machine, a PDF file.
        qputenv("CUPS_SERVER", QFile::encodeName(top_.filePath(QStringLiteral("no-cups"))));
        qputenv("HOME", QFile::encodeName(homePath()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(inHome(QStringLiteral(".config"))));
    }
    ~PrintDialogs() override {
        restore("CUPS_SERVER", cupsServer_);
        restore("HOME", homeBefore_);
        restore("XDG_CONFIG_HOME", configHome_);
    }
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // A home folder named as a person's is, not as a temporary folder.
    QString homePath() const { return top_.filePath(QStringLiteral("jana")); }
    QString inHome(const QString& path) const { return QDir(homePath()).filePath(path); }

    // The print dialog as the window opens it; whileOpen looks at it on the screen.
    bool printDialog(std::function<void(QDialog&)> whileOpen) {
        onNextDialog(std::move(whileOpen));
        return platform::PrintDialog(printer_, nullptr).execute();
    }

    const QByteArray cupsServer_ = qgetenv("CUPS_SERVER");
    const QByteArray homeBefore_ = qgetenv("HOME");
    const QByteArray configHome_ = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir top_;
    TempWorkDir workDir_; // the working directory, which holds DATA
    ManualClock clock_{{2004, 4, 30}, {10, 0, 0, 0}};
    LinkedPrintModule module_;
    platform::Printer printer_;
};

TEST_F(PrintDialogs, ShowNoTextInEnglish) {
    UnansweredTexts unanswered;
    QCoreApplication::installTranslator(&unanswered);
    ASSERT_TRUE(platform::Application::installQtTranslations());
    // A folder in the list of files, as the user's documents folder has.
    ASSERT_TRUE(QDir().mkpath(inHome(QStringLiteral("Documents/Listy"))));

    QStringList texts;
    QStringList seen;
    printDialog([&](QDialog& dialog) { texts << printDialogTexts(dialog, seen); });
    onNextDialog([&](QDialog& dialog) {
        seen << dialog.windowTitle();
        texts << textsOnEveryTab(dialog);
    });
    platform::PrinterSetupDialog(printer_, nullptr).execute();
    QCoreApplication::removeTranslator(&unanswered);

    // All four were shown, and their words are among the texts.
    EXPECT_EQ(seen.size(), 4) << seen.join(u',').toStdString();
    const QString slovakPages = QCoreApplication::translate("QPrintSettingsOutput", "Pages");
    EXPECT_FALSE(texts.filter(QRegularExpression(u'^' + slovakPages + u' ')).isEmpty());
    // And no two words run together, as where a translation lost its blank; a folder's path
    // is the system's.
    static const QRegularExpression runTogether(QStringLiteral("\\p{Ll}\\p{Lu}"));
    std::vector<std::string> english;
    std::vector<std::string> gluedWords;
    for (const QString& shown : std::as_const(texts)) {
        const QString text = shown.left(shown.lastIndexOf(QStringLiteral("    (")));
        if (unanswered.heard.contains(text) && hasWord(text)) {
            english.push_back(shown.toStdString());
        }
        if (runTogether.match(text).hasMatch() && !text.contains(u'/')) {
            gluedWords.push_back(shown.toStdString());
        }
    }
    for (std::vector<std::string>* found : {&english, &gluedWords}) {
        std::sort(found->begin(), found->end());
        found->erase(std::unique(found->begin(), found->end()), found->end());
    }
    EXPECT_EQ(english, std::vector<std::string>());
    EXPECT_EQ(gluedWords, std::vector<std::string>());
}

TEST_F(PrintDialogs, PrintToAFileOffersADatedFileInTheDocumentsFolder) {
    struct Case {
        const char* what;
        CalendarDate today;
        const char* userDirs; // the desktop's user-dirs.dirs, or none
        const char* folder;   // made in the home folder, or none
        const char* offered;  // in the home folder
    };
    const Case cases[] = {
        {"the documents folder the desktop names",
         {2004, 4, 30},
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n",
         "Dokumenty",
         "Dokumenty/kvetolik-30.04.2004.pdf"},
        {"the usual documents folder, day and month in two digits",
         {2004, 3, 5},
         nullptr,
         "Documents",
         "Documents/kvetolik-05.03.2004.pdf"},
        {"no documents folder", {2026, 12, 31}, nullptr, nullptr, "kvetolik-31.12.2026.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        if (c.userDirs != nullptr) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".config")));
            QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.userDirs);
        }
        if (c.folder != nullptr) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromUtf8(c.folder)));
        }
        clock_.set(c.today, {10, 0, 0, 0});
        platform::Printer printer;

        const QString expected = home.filePath(QString::fromUtf8(c.offered));
        QString offered;
        onNextDialog([&](QDialog& dialog) {
            offered = child<QLineEdit>(dialog, "filename").text();
            // Printing to a file is the last choice of printers. Another file offered is left
            // unconfirmed: the dialog would stop at a folder offered as the file.
            auto& printers = child<QComboBox>(dialog, "printers");
            printers.setCurrentIndex(printers.count() - 1);
            if (offered == expected) {
                confirm(dialog);
            }
        });
        const bool confirmed = platform::PrintDialog(printer, nullptr).execute();
        EXPECT_EQ(offered.toStdString(), expected.toStdString());
        EXPECT_FALSE(offered.startsWith(QDir::currentPath()));
        ASSERT_TRUE(confirmed);
        EXPECT_EQ(printer.outputFile(), expected.toStdString());
    }
}

TEST_F(PrintDialogs, AFileTheUserChoseIsOfferedAgain) {
    ASSERT_TRUE(QDir().mkpath(inHome(QStringLiteral("Documents"))));
    const QString chosen = inHome(QStringLiteral("zoznam.pdf"));
    EXPECT_TRUE(printDialog([&](QDialog& dialog) {
        auto& printers = child<QComboBox>(dialog, "printers");
        printers.setCurrentIndex(printers.count() - 1);
        child<QLineEdit>(dialog, "filename").setText(chosen);
        confirm(dialog);
    }));

    QString offered;
    EXPECT_FALSE(printDialog(
        [&](QDialog& dialog) { offered = child<QLineEdit>(dialog, "filename").text(); }));
    EXPECT_EQ(offered.toStdString(), chosen.toStdString());
}

} // namespace
