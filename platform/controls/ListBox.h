#pragma once

#include "data/Collation.h"
#include "platform/controls/Control.h"
#include "platform/controls/LineModel.h"

#include <QListView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LineDelegate;

// A single-selection list of Windows-1250 lines. A sorted list keeps its lines in the
// program's one order (case-insensitive, Slovak, a blank before a digit); an unsorted one keeps
// the order in which lines were added. An index outside the list throws std::out_of_range.
// A list shows lines, not a caption: caption() is empty and setCaption changes nothing.
// Each line carries a tag, which stays with it through sorting and setLine. The lines live in a
// LineModel, which the view asks only for the lines it shows.
//
// Enter and F2 on the selected line open it as a double click on it does; with no line selected
// Enter goes on to the window.
class ListBox : public QListView, public Control {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // A list shows at most this many characters of a line, a longer one cut with "…": far
    // more than the widest list can show, and little enough to lay out at every repaint. The
    // line itself keeps every byte.
    static constexpr int shownCharacters = 1000;

    void setSorted(bool sorted);
    bool sorted() const { return sorted_; }

    // Adds a line (at its sorted place in a sorted list); returns its index.
    int addLine(std::string_view line, LineTag tag = noTag);
    // Replaces a line in place: it keeps its index and its tag even in a sorted list, until the
    // list is loaded again.
    void setLine(int index, std::string_view line);
    void deleteLine(int index);
    std::string line(int index) const;
    // The first bytes of a line, at most count of them, for a reader of its start only: a line
    // of megabytes is not copied for it.
    std::string lineStart(int index, std::size_t count) const;
    // Every line, as the list holds them: valid until the list next changes.
    const PackedLines& lines() const;
    // Replaces every line (sorted when the list is sorted); tags, when given, go with the lines
    // of the same index (std::invalid_argument when their number differs).
    void setLines(const std::vector<std::string>& lines, const std::vector<LineTag>& tags = {});
    // The same with lines already in the program's order, as the load of the reminder file
    // hands them over: nothing is sorted or computed again.
    void setSortedLines(SortedLines lines, std::vector<LineTag> tags);
    // Drops the lines of the indices (ascending) and adds lines with their tags (one each, else
    // std::invalid_argument), unchecked, where addLine puts them; the others keep their tags and
    // marks. A sorted list comes out in the order setLines gives it.
    void changeLines(const std::vector<std::size_t>& dropped, const PackedLines& added,
                     const std::vector<LineTag>& addedTags);

    LineTag tag(int index) const;
    std::vector<LineTag> tags() const;
    // The index of the line with the tag, or -1 when no line has it (always for noTag).
    int indexOfTag(LineTag tag) const;

    // Hands each line's Windows-1250 bytes to visit, in list order, without copying them; the
    // view is valid during the call only.
    void forEachLine(const std::function<void(int index, std::string_view line)>& visit) const;
    int lineCount() const { return lines_->size(); }
    void clearLines();

    // -1 when no line is selected.
    int selectedIndex() const;
    void setSelectedIndex(int index);

    void setItemHeight(int pixels);
    int itemHeight() const { return itemHeight_; }

    // Where a line is drawn in the view, and scrolling it into view.
    QRect lineRect(int index) const;
    void scrollToLine(int index);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    // Under the selected line, or at the top of the list when none is.
    QPoint menuAnchor() const override;

    void setVisible(bool visible) override;

    ClickHandler onClick;
    ClickHandler onDblClick;
    KeyHandler onKeyDown;

protected:
    // A list whose every line has a check box keeps a mark for each.
    ListBox(QWidget* parent, bool checkable);
    LineModel& model() const { return *lines_; }

    void keyPressEvent(QKeyEvent* event) override;
    void mouseClicked(const QPoint& at) override;
    void mouseDoubleClicked(const QPoint& at) override;
    void applyOwnDesignProperties() override;
    bool captionNamesControl() const override { return false; }
    // Runs when the user has toggled the check box of a line.
    virtual void userToggledCheck(int /*index*/) {}

private:
    friend class LineDelegate;

    LineModel* lines_;
    bool sorted_ = false;
    int itemHeight_ = 0;
};

} // namespace platform
