#pragma once

#include "data/Collation.h"
#include "data/PackedLines.h"

#include <QAbstractListModel>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Which entry of the master list a line stands for: a number the window gives each entry when
// it enters the master list, carried beside the text wherever the line is shown.
using LineTag = std::int64_t;
// The tag of a line that stands for no entry.
inline constexpr LineTag noTag = 0;

// The lines of a list as plain vectors: the Windows-1250 bytes of every line in one buffer, a
// tag and a check mark each; a sorted list makes sort keys only to sort. The view
// asks for the text of the lines it shows only, so a list of a million lines costs its bytes and
// little more. Indices are checked by the list that owns the model.
class LineModel : public QAbstractListModel {
    Q_OBJECT
public:
    LineModel(QObject* parent, bool checkable, int shownCharacters);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A line as the list shows it and a screen reader reads it: at most shownCharacters of it,
    // a longer one cut with "…".
    QString shownText(int row) const;

    int size() const { return static_cast<int>(tags_.size()); }
    std::string_view line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
    const PackedLines& lines() const { return lines_; }
    LineTag tag(int row) const { return tags_[static_cast<std::size_t>(row)]; }
    const std::vector<LineTag>& tags() const { return tags_; }

    bool checked(int row) const { return checks_[static_cast<std::size_t>(row)] != 0; }
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    void invertChecks();
    int checkedCount() const;

    // Becoming sorted sorts the lines held (a stable sort: lines that sort equal keep their
    // order).
    void setSorted(bool sorted);
    // At the line's sorted place (after the lines that sort before or equal to it) in a sorted
    // list, else at the end; returns the row.
    int add(std::string_view line, LineTag tag);
    // In place, also in a sorted list, until the list is sorted again.
    void replace(int row, std::string_view line);
    void remove(int row);
    void clear();
    // Every line anew, unchecked; sorted when the list is sorted. One tag for each line.
    void reset(PackedLines lines, std::vector<LineTag> tags);
    // Lines already in the program's order: nothing is computed again.
    void resetSorted(SortedLines lines, std::vector<LineTag> tags);
    // Drops the rows (ascending) and adds lines with their tags, unchecked, where add puts them;
    // the rest keep their marks. A sorted list comes out as reset would sort it: one that is in
    // order is merged into, which costs a few comparisons per added line instead of a key per
    // line, and one that an in-place replace may have put out of order is sorted again.
    void change(const std::vector<std::size_t>& dropped, const PackedLines& added,
                const std::vector<LineTag>& addedTags);

private:
    void takeOrder(const std::vector<std::size_t>& order);

    const bool checkable_;
    const int shownCharacters_;
    bool sorted_ = false;
    // Whether a sorted list's lines are known to be in its order: no replace since it sorted.
    bool inOrder_ = true;
    PackedLines lines_;
    std::vector<LineTag> tags_;
    std::vector<unsigned char> checks_; // empty in a list without check boxes
};

} // namespace platform
