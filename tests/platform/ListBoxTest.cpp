#include "tests/platform/PlatformFixture.h"

#include "data/Collation.h"
#include "data/Text.h"
#include "platform/controls/CheckListBox.h"
#include "platform/controls/ListBox.h"
#include "platform/system/MessageBoxes.h"
#include "tests/support/PeakMemory.h"

#include <QAccessible>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

class ListBoxTest : public PlatformFixture {
protected:
    ListBoxTest() {
        list_->setGeometry(0, 0, 300, 120);
        list_->setItemHeight(15);
    }

    std::vector<std::string> utf8Lines() const {
        std::vector<std::string> lines;
        for (const std::string_view line : list_->lines()) {
            lines.push_back(utf8(line));
        }
        return lines;
    }

    // The form is the parent and deletes the list, so no test may delete it. The base class is
    // built first, so form_ already exists here.
    platform::ListBox* list_ = new platform::ListBox(form_.get());
};

// Converts a whole list of UTF-8 literals to the code page the list box stores.
std::vector<std::string> windows1250(const std::vector<std::string>& utf8Lines) {
    std::vector<std::string> lines;
    for (const std::string& line : utf8Lines) {
        lines.push_back(text::fromUtf8(line));
    }
    return lines;
}

} // namespace

TEST_F(ListBoxTest, SortedListKeepsTheProgramsOrderWhateverTheOrderOfAdding) {
    const std::vector<std::string> input = windows1250(
        {"hora", "chata", "Cesta", "čaj", "ihla", "cesta", "5. máj", " 5. máj", "Ábel", "abeceda"});
    // This shows that the list and sortLines() agree; the positions checked further down show that
    // the order itself is right.
    std::vector<std::string> expected = input;
    sortLines(expected);

    list_->setSorted(true);
    for (const std::string& line : input) {
        // In a sorted list the line lands somewhere in the middle, so the returned index is the
        // only way to know where; reading it back proves the index right.
        const int index = list_->addLine(line);
        EXPECT_EQ(list_->line(index), line);
    }
    EXPECT_EQ(list_->lines(), expected);

    // "ch" comes after "h" in Slovak; letter case does not decide.
    const auto lines = utf8Lines();
    // A line that is not found gets the position one past the last, so a lost line can still
    // satisfy a "less than" check; the comparison with expected above rules that out.
    const auto position = [&](std::string_view line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(position("hora"), position("chata"));
    EXPECT_LT(position("chata"), position("ihla"));
    EXPECT_EQ(position("Cesta") + 1, position("cesta")); // equal lines keep the order of adding

    // Filling in one go takes another way in than adding line by line, and both must end in the
    // same order.
    list_->setLines(input);
    EXPECT_EQ(list_->lines(), expected);
}

TEST_F(ListBoxTest, UnsortedListKeepsTheOrderOfAdding) {
    const std::vector<std::string> input = windows1250({"zima", "jar", "leto", "jeseň"});
    for (const std::string& line : input) {
        list_->addLine(line);
    }
    EXPECT_EQ(list_->lines(), input);
    list_->setLines(input);
    EXPECT_EQ(list_->lines(), input);

    list_->setSorted(true); // becoming sorted sorts the lines it holds
    std::vector<std::string> expected = input;
    sortLines(expected);
    EXPECT_EQ(list_->lines(), expected);
}

TEST_F(ListBoxTest, SetLineReplacesInPlaceEvenInASortedList) {
    list_->setSorted(true);
    list_->setLines({"a", "b", "c"});
    list_->setSelectedIndex(0);
    list_->setLine(0, "zzz");
    EXPECT_EQ(list_->lines(), (std::vector<std::string>{"zzz", "b", "c"}));
    EXPECT_EQ(list_->selectedIndex(), 0);
    // Loading the list again puts the line where it belongs.
    list_->setLines(list_->lines().toVector());
    EXPECT_EQ(list_->lines(), (std::vector<std::string>{"b", "c", "zzz"}));
}

TEST_F(ListBoxTest, EachLineKeepsItsTagThroughSortingReplacingAndDeleting) {
    list_->setSorted(true);
    list_->setLines({"mlieko", "chlieb", "cukor"}, {11, 12, 13});
    // Sorted on loading: each tag went with its line.
    EXPECT_EQ(list_->lines(), (std::vector<std::string>{"cukor", "chlieb", "mlieko"}));
    EXPECT_EQ(list_->tags(), (std::vector<platform::LineTag>{13, 12, 11}));

    // The list holds cukor, chlieb, mlieko here; "ch" sorts after "c" and before "k", so kakao
    // gets index 2 and pushes mlieko to 3.
    const int added = list_->addLine("kakao", 14); // between "chlieb" and "mlieko"
    EXPECT_EQ(added, 2);
    EXPECT_EQ(list_->tag(added), 14);
    list_->setLine(0, "zemiaky"); // replaced in place: the tag stays with the entry
    EXPECT_EQ(list_->tag(0), 13);
    // Removes chlieb together with tag 12, which is why the lookup of 12 below finds nothing.
    list_->deleteLine(1);
    list_->setSorted(true); // sorting again moves "zemiaky" to the end with its tag
    EXPECT_EQ(list_->lines(), (std::vector<std::string>{"kakao", "mlieko", "zemiaky"}));
    EXPECT_EQ(list_->tags(), (std::vector<platform::LineTag>{14, 11, 13}));

    // After the last sort the tags stand as 14, 11, 13, so each is found at that position. The
    // deleted 12 and noTag give -1.
    const struct {
        platform::LineTag tag;
        int index;
    } lookups[] = {{14, 0}, {11, 1}, {13, 2}, {12, -1}, {platform::noTag, -1}};
    for (const auto& lookup : lookups) {
        EXPECT_EQ(list_->indexOfTag(lookup.tag), lookup.index) << "tag " << lookup.tag;
    }

    // Lines added without a tag carry none, and no tag finds them.
    list_->addLine("a");
    list_->setLines({"b", "c"});
    EXPECT_EQ(list_->tags(), (std::vector<platform::LineTag>{platform::noTag, platform::noTag}));
    // Both lines hold noTag, yet looking for it must not return the first of them.
    EXPECT_EQ(list_->indexOfTag(platform::noTag), -1);
    // Tags, when given, must be as many as the lines: one tag for two lines is refused.
    EXPECT_THROW(list_->setLines({"b", "c"}, {1}), std::invalid_argument);
    EXPECT_THROW(list_->tag(2), std::out_of_range);
}

TEST_F(ListBoxTest, LinesComeBackAsTheirOwnBytes) {
    // Every byte value, the five the code page leaves undefined among them.
    std::string everyByte;
    // Starts at 1, so NUL is left out. Codes 10 and 13 are included: a line break inside a line
    // must neither split it nor cut it short.
    for (int code = 1; code < 256; ++code) {
        everyByte += static_cast<char>(code);
    }
    list_->setLines({everyByte, "x"});
    list_->setLine(1, everyByte + "y");
    std::vector<std::string> visited;
    // The handler gets a view, so the bytes are copied into visited. The size of visited before
    // the copy is the index expected, which proves that the lines come in order from 0.
    list_->forEachLine([&](int index, std::string_view line) {
        EXPECT_EQ(index, static_cast<int>(visited.size()));
        visited.emplace_back(line);
    });
    EXPECT_EQ(visited, (std::vector<std::string>{everyByte, everyByte + "y"}));
    EXPECT_EQ(list_->lines(), visited);
    EXPECT_EQ(list_->line(1), everyByte + "y");
}

TEST_F(ListBoxTest, SelectionAndDeletion) {
    list_->setLines({"a", "b", "c"});
    // Loading lines selects none of them; -1 stands for no selection, both when read and when set.
    EXPECT_EQ(list_->selectedIndex(), -1);
    list_->setSelectedIndex(2);
    EXPECT_EQ(list_->selectedIndex(), 2);
    list_->setSelectedIndex(-1);
    EXPECT_EQ(list_->selectedIndex(), -1);
    list_->deleteLine(1);
    EXPECT_EQ(list_->lines(), (std::vector<std::string>{"a", "c"}));
    list_->clearLines();
    EXPECT_EQ(list_->lineCount(), 0);
}

TEST_F(ListBoxTest, AnIndexOutsideTheListEndsTheHandlerWithTheErrorReport) {
    list_->setLines({"a"});
    // With a single line, index 1 is the first one past the end, and -1 must be refused too, not
    // taken as "no line".
    for (const auto& access : std::vector<std::function<void()>>{
             [&] { list_->line(-1); },
             [&] { list_->line(1); },
             [&] { list_->setLine(5, "x"); },
             [&] { list_->deleteLine(-1); },
         }) {
        EXPECT_THROW(access(), std::out_of_range);
    }
    bool reachedTheEnd = false;
    // The same access inside runReported(): the exception leaves the handler at once, so the next
    // statement is skipped, and it ends as a recorded message instead of reaching the test.
    platform::runReported([&] {
        list_->line(-1);
        reachedTheEnd = true;
    });
    EXPECT_FALSE(reachedTheEnd);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Index zoznamu mimo rozsahu (-1)."});
    // The refused setLine and deleteLine above changed nothing.
    EXPECT_EQ(list_->lines(), std::vector<std::string>{"a"});
}

TEST_F(ListBoxTest, EveryLineIsExactlyTheDesignHeight) {
    list_->setLines({"a", "b", "c"});
    showForm();
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(list_->lineRect(index).height(), 15);
    }
    list_->setItemHeight(20);
    list_->addLine("d");
    EXPECT_EQ(list_->lineRect(3).height(), 20);
    EXPECT_EQ(list_->lineRect(1).top(), 20);
}

TEST_F(ListBoxTest, KeysReachTheHandlerAsVirtualKeyNumbersBeforeTheList) {
    std::vector<int> seen;
    // The key comes by reference, so that a handler can change it; this one only notes it.
    list_->onKeyDown = [&](int& key) { seen.push_back(key); };
    list_->setLines({"a", "b", "c"});
    showForm();
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Escape, Qt::Key_Return,
                        Qt::Key_Enter, Qt::Key_A, Qt::Key_7, Qt::Key_Down, Qt::Key_F5}) {
        QTest::keyClick(list_, key);
    }
    // Return and the keypad's Enter both give 13. Letters and digits give their ASCII codes, 65
    // for A and 55 for 7.
    EXPECT_EQ(seen, (std::vector<int>{46, 45, 27, 13, 13, 65, 55, 40, 116}));
}

TEST_F(ListBoxTest, AKeySetToZeroIsSwallowed) {
    list_->setLines({"a", "b", "c"});
    list_->setSelectedIndex(0);
    showForm();
    list_->setFocus();
    // 40 is the Down key. Setting it to 0 keeps it from the list, so the selection stays at 0.
    list_->onKeyDown = [](int& key) {
        if (key == 40) {
            key = 0;
        }
    };
    QTest::keyClick(list_, Qt::Key_Down);
    EXPECT_EQ(list_->selectedIndex(), 0);
    // The same key with a handler that leaves it alone moves the selection to 1. This shows that
    // the handler stopped it before, not a missing focus.
    list_->onKeyDown = [](int&) {};
    QTest::keyClick(list_, Qt::Key_Down);
    EXPECT_EQ(list_->selectedIndex(), 1);
}

TEST_F(ListBoxTest, DoubleClickOnALineRunsTheHandlerAndOnTheEmptyAreaNot) {
    int doubleClicks = 0;
    // The check inside runs only if the handler does, so the count below is needed to prove that
    // it ran.
    list_->onDblClick = [&] {
        ++doubleClicks;
        EXPECT_EQ(list_->selectedIndex(), 1); // the line under the mouse is selected first
    };
    list_->setLines({"a", "b"});
    showForm();
    QWidget& viewport = *list_->viewport();
    doubleClick(viewport, list_->lineRect(1).center());
    EXPECT_EQ(doubleClicks, 1);
    // Two lines of 15 pixels end at 30, so y = 100 is below the last one.
    doubleClick(viewport, QPoint(10, 100));
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ListBoxTest, TheLinesAreReadableThroughTheAccessibilityTree) {
    list_->setHint(w("Dnes (D)"));
    list_->setLines(windows1250({"1.5. Ján, meniny", "1.5. Sviatok práce"}));
    showForm();
    // The hint serves as the list's accessible name, and each line is a child whose name is its
    // text. The names come back as Unicode, so they are compared with UTF-8 literals and not with
    // the stored bytes.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list_);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("Dnes (D)"));
    std::vector<std::string> names;
    for (int child = 0; child < accessible->childCount(); ++child) {
        names.push_back(accessible->child(child)->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1.5. Ján, meniny", "1.5. Sviatok práce"}));
}

// A screen reader gets each line whole, as the list shows it, over a bus that carries C strings.
TEST_F(ListBoxTest, TheAccessibleTextOfALineIsTheWholeShownLine) {
    const std::string weekday = "Piatok";
    const std::string padding(40, ' ');
    std::string huge(5000, 'x');
    huge += weekday;
    const struct {
        const char* what;
        std::string line;
        std::string read; // UTF-8
    } cases[] = {
        {"plain", w("30.4.  Ján, meniny") + padding + weekday,
         "30.4.  Ján, meniny" + padding + weekday},
        {"a NUL in the text", w("30.4.  Ján") + '\0' + "meniny" + padding + weekday,
         "30.4.  Ján meniny" + padding + weekday},
        {"NULs at both ends", std::string(1, '\0') + "30.4.  x" + padding + weekday + '\0',
         " 30.4.  x" + padding + weekday + " "},
        {"a line longer than a list shows", huge,
         huge.substr(0, platform::ListBox::shownCharacters) + "…"},
    };
    std::vector<std::string> lines;
    for (const auto& c : cases) {
        lines.push_back(c.line);
    }
    list_->setLines(lines);
    showForm();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list_);
    ASSERT_NE(accessible, nullptr);
    ASSERT_EQ(accessible->childCount(), static_cast<int>(std::size(cases)));
    for (int child = 0; child < accessible->childCount(); ++child) {
        const auto& c = cases[child];
        SCOPED_TRACE(c.what);
        const QByteArray name = accessible->child(child)->text(QAccessible::Name).toUtf8();
        EXPECT_EQ(std::string(name.constData()), c.read);
        EXPECT_EQ(name.size(), static_cast<qsizetype>(c.read.size()));
    }
}

TEST_F(ListBoxTest, ALineOfMegabytesIsShownCutAndRepaintingItCostsNoMore) {
    // A Today line from a hand-made reminder of ten megabytes: its text, then as many blanks.
    std::string huge = "30.4.  ";
    // Runs through the 94 printable characters from 0x21 to 0x7E, none of them a blank, until the
    // text has ten million bytes.
    for (std::size_t i = 0; huge.size() < 10'000'000; ++i) {
        huge += static_cast<char>(0x21 + i % 94);
    }
    // With the blanks the line passes twenty million bytes, and its last word stands far beyond
    // the part that is shown.
    huge.append(10'000'000, ' ');
    huge += "Piatok";
    // A second list holds by hand what the first should show of its line: the leading
    // shownCharacters and the ellipsis, 0x85 in Windows-1250. Equal pictures then prove the cut.
    auto* cut = new platform::ListBox(form_.get());
    cut->setGeometry(0, 150, 300, 120);
    cut->setItemHeight(15);
    cut->addLine(huge.substr(0, platform::ListBox::shownCharacters) + "\x85"); // "…"
    list_->addLine(huge);
    for (platform::ListBox* list : {list_, cut}) {
        list->setFocusPolicy(Qt::NoFocus); // no focus frame in one picture only
    }
    showForm();

    // The window repaints its lists at every tick of the clock.
    const PeakMemory memory;
    for (int repaint = 0; repaint < 5; ++repaint) {
        list_->viewport()->repaint();
    }
    EXPECT_LT(memory.growthInMegabytes(), 50);

    EXPECT_EQ(list_->grab().toImage(), cut->grab().toImage());
    // The scroll range follows the cut text too, not the full length of the line.
    EXPECT_EQ(list_->horizontalScrollBar()->maximum(), cut->horizontalScrollBar()->maximum());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings, twenty megabytes
    // each, on a failure.
    EXPECT_TRUE(list_->line(0) == huge) << "the line lost bytes";
}

// A list places its lines where the tallest accented capitals of its present font fit, also
// when its font changes after it drew them.
TEST_F(ListBoxTest, AfterAFontChangeTheLinesStandAsInAListThatHadThatFontFromTheStart) {
    // The fresh list has the large font before it is first drawn; list_ is drawn in the small one
    // and changed afterwards. Same lines, size and line height, so any difference in the pictures
    // comes from the change.
    auto* fresh = new platform::ListBox(form_.get());
    fresh->setGeometry(0, 150, 300, 120);
    fresh->setItemHeight(15);
    QFont small(QStringLiteral("Liberation Mono"));
    small.setPixelSize(9);
    QFont large(QStringLiteral("Liberation Serif"));
    large.setPixelSize(16);
    for (platform::ListBox* list : {list_, fresh}) {
        list->addLine(w("1.5.  ŠTVRTOK Ľudmila"));
        list->addLine(w("2.5.  Ábel, Ôsmy"));
        list->setFocusPolicy(Qt::NoFocus); // no focus frame in one picture only
    }
    list_->setFont(small);
    fresh->setFont(large);
    showForm();
    // Grabbing draws the list in the small font, so whatever it measured for that font is in place
    // when the font changes.
    const QImage inSmall = list_->grab().toImage();

    list_->setFont(large);
    const QImage inLarge = list_->grab().toImage();
    // Without this check the test would also pass if setFont() had no effect on the lines at all.
    EXPECT_NE(inLarge, inSmall);
    EXPECT_EQ(inLarge, fresh->grab().toImage());
}

class CheckListBoxTest : public PlatformFixture {
protected:
    CheckListBoxTest() {
        list_->setGeometry(0, 0, 300, 120);
        list_->setItemHeight(16);
        list_->setLines({"a", "b", "c"});
        // Counts the toggles made by the user. Changes made from code must leave the count alone,
        // and several tests check that it is still 0.
        list_->onClickCheck = [this] { ++userToggles_; };
    }

    // The middle of the line's check box, as the style places it.
    QPoint checkBoxOf(int index) const {
        const QRect line = list_->lineRect(index);
        // With a focus margin of 2 and a box 13 wide, the middle is 3 + 6 = 9 pixels from the left
        // edge of the line. Taking both from the style keeps the clicks on the box whatever style
        // is in use.
        const int margin = list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        const int box = list_->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        return {line.left() + margin + box / 2, line.center().y()};
    }

    platform::CheckListBox* list_ = new platform::CheckListBox(form_.get());
    int userToggles_ = 0;
};

TEST_F(CheckListBoxTest, CodeChangesTheMarksSilently) {
    list_->setChecked(1, true);
    EXPECT_TRUE(list_->checked(1));
    // Replacing the text keeps the mark of the entry, while setLines() further down starts with
    // every line unmarked.
    list_->setLine(1, "b2");
    EXPECT_TRUE(list_->checked(1));
    list_->addLine("d");
    list_->uncheckAll();
    EXPECT_FALSE(list_->checked(1));
    list_->setLines({"x", "y"});
    EXPECT_FALSE(list_->checked(0));
    EXPECT_EQ(userToggles_, 0);
    EXPECT_THROW(list_->checked(2), std::out_of_range);
}

TEST_F(CheckListBoxTest, MarksAllInvertsAndCounts) {
    list_->setChecked(0, true);
    EXPECT_EQ(list_->checkedCount(), 1);
    // The marks go from yes, no, no to no, yes, yes, hence the count of 2. Inverting after all
    // three are set leaves 0.
    list_->invertChecks();
    EXPECT_FALSE(list_->checked(0));
    EXPECT_TRUE(list_->checked(1));
    EXPECT_TRUE(list_->checked(2));
    EXPECT_EQ(list_->checkedCount(), 2);
    list_->setAllChecked(true);
    EXPECT_EQ(list_->checkedCount(), 3);
    list_->invertChecks();
    EXPECT_EQ(list_->checkedCount(), 0);
    EXPECT_EQ(userToggles_, 0);
}

TEST_F(CheckListBoxTest, AnUnmarkedBoxIsVisibleOnABlackList) {
    list_->setBackgroundColor(platform::colors::black);
    list_->setFontColor(0x62CA35);
    showForm();
    const QImage image = list_->viewport()->grab().toImage();
    const QRect line = list_->lineRect(0);
    const int box = list_->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const QPoint centre = checkBoxOf(0);
    // Counts the pixels lighter than 40 of 255 in a strip as wide as the box and as high as the
    // line. On a black list an outline drawn in black would leave the count near 0.
    int lit = 0;
    for (int x = centre.x() - box / 2; x <= centre.x() + box / 2; ++x) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            lit += image.pixelColor(x, y).lightness() > 40 ? 1 : 0;
        }
    }
    // The outline of a box 13 pixels wide has 48 pixels, so more than 13 lit ones need more than a
    // single edge.
    EXPECT_GT(lit, box); // at least the outline of the box
}

TEST_F(CheckListBoxTest, TheUsersToggleByMouseOrSpaceRunsTheHandler) {
    showForm();
    click(*list_->viewport(), Qt::LeftButton, checkBoxOf(1));
    EXPECT_TRUE(list_->checked(1));
    EXPECT_EQ(userToggles_, 1);

    list_->setFocus();
    list_->setSelectedIndex(2);
    // Space toggles the selected line, so the selection and the focus have to be set first.
    QTest::keyClick(list_, Qt::Key_Space);
    EXPECT_TRUE(list_->checked(2));
    EXPECT_EQ(userToggles_, 2);

    // A click on the text selects the line and leaves its mark alone.
    click(*list_->viewport(), Qt::LeftButton, list_->lineRect(0).center());
    // The middle of a line almost 300 pixels wide is far to the right of the box.
    EXPECT_FALSE(list_->checked(0));
    EXPECT_EQ(list_->selectedIndex(), 0);
    EXPECT_EQ(userToggles_, 2);
}

// A change of some lines leaves the others with their tags and marks where they are, and ends in
// the order a fill with the same lines gives: the lines that come go after those that sort
// equal, and a list that a replace put out of order is sorted again whole.
TEST_F(CheckListBoxTest, AChangeOfSomeLinesKeepsTheOthersAndTheOrder) {
    struct Case {
        const char* what;
        bool replaceFirst; // "a" replaced in place by "m" before the change
        std::vector<std::size_t> dropped;
        std::vector<std::string> added;
        std::vector<std::string> lines;
        std::vector<platform::LineTag> tags;
        std::vector<std::string> marked;
    };
    // The list before: a b C c d, tags 1 to 5, "b" and "d" marked.
    const Case cases[] = {
        {"nothing", false, {}, {}, {"a", "b", "C", "c", "d"}, {1, 2, 3, 4, 5}, {"b", "d"}},
        {"lines dropped", false, {1, 3}, {}, {"a", "C", "d"}, {1, 3, 5}, {"d"}},
        {"lines added, after those that sort equal, in their own order",
         false,
         {},
         {"e", "c", "A", "0"},
         {"0", "a", "A", "b", "C", "c", "c", "d", "e"},
         {103, 1, 102, 2, 3, 4, 101, 5, 100},
         {"b", "d"}},
        {"both",
         false,
         {0, 4},
         {"bb", "a"},
         {"a", "b", "bb", "C", "c"},
         {101, 2, 100, 3, 4},
         {"b"}},
        {"a list put out of order is sorted again",
         true,
         {1},
         {"n"},
         {"C", "c", "d", "m", "n"},
         {3, 4, 5, 1, 100},
         {"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list_->setSorted(true);
        list_->setLines({"a", "b", "C", "c", "d"}, {1, 2, 3, 4, 5});
        list_->setChecked(1, true);
        list_->setChecked(4, true);
        if (c.replaceFirst) {
            list_->setLine(0, "m");
        }
        PackedLines added;
        std::vector<platform::LineTag> addedTags;
        for (const std::string& line : c.added) {
            added.push_back(line);
            addedTags.push_back(100 + static_cast<platform::LineTag>(addedTags.size()));
        }
        list_->changeLines(c.dropped, added, addedTags);
        EXPECT_EQ(list_->lines(), c.lines);
        EXPECT_EQ(list_->tags(), c.tags);
        std::vector<std::string> marked;
        for (int index = 0; index < list_->lineCount(); ++index) {
            if (list_->checked(index)) {
                marked.push_back(list_->line(index));
            }
        }
        EXPECT_EQ(marked, c.marked);
        // The order is the one a fill gives.
        std::vector<std::string> sorted = c.lines;
        sortLines(sorted);
        EXPECT_EQ(sorted, c.lines);
    }
    EXPECT_THROW(list_->changeLines({}, PackedLines(), {7}), std::invalid_argument);
    EXPECT_THROW(list_->changeLines({1, 1}, {}, {}), std::invalid_argument);
    EXPECT_THROW(list_->changeLines({9}, {}, {}), std::invalid_argument);
}

// The master list holds every line of the reminder file: a hundred thousand lines cost their
// bytes and little more, filled, marked, scrolled to the end and painted.
TEST_F(CheckListBoxTest, AHundredThousandLinesCostAFewTimesTheirBytes) {
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    // Days run from 1 to 28 and the letters repeat every 26 lines, so the same line comes again
    // after 364. The sort therefore meets many equal lines.
    for (int i = 0; i < 100'000; ++i) {
        std::string line = " " + std::to_string(1 + i % 28) + "  5 ";
        for (int c = 0; c < 30; ++c) {
            line += static_cast<char>('a' + (i * 7 + c * 13) % 26);
        }
        // Has to come before the move, which leaves line without its text.
        bytes += line.size();
        lines.push_back(std::move(line));
    }
    list_->setSorted(true);
    showForm();

    // Measured from here, so that neither the test's own copy of the lines nor showing the form
    // counts.
    const PeakMemory memory;
    list_->setLines(lines);
    list_->setAllChecked(true);
    list_->scrollToLine(list_->lineCount() - 1);
    list_->viewport()->repaint();
    EXPECT_EQ(list_->checkedCount(), 100'000);
    // The bytes, a tag and a mark for each line, and for a moment the sort's buffers with the
    // keys (half as long again as the lines). An object for each line took more than three times as
    // much. The address sanitizer adds its shadow and holds freed buffers back for a while.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t timesTheBytes = 12;
#else
    constexpr std::size_t timesTheBytes = 8;
#endif
    // The lines have 36 or 37 bytes, 3,667,852 in all. Eight times that, shifted right by 20,
    // allows growth below 27 megabytes; twelve times allows 41.
    EXPECT_LT(memory.growthInMegabytes(), static_cast<long>(timesTheBytes * bytes >> 20));
}
