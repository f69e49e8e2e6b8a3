#include "platform/controls/LineModel.h"

#include "platform/base/QtText.h"

#include <algorithm>

namespace platform {

LineModel::LineModel(QObject* parent, bool checkable, int shownCharacters)
    : QAbstractListModel(parent), checkable_(checkable), shownCharacters_(shownCharacters) {}

int LineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

QVariant LineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return shownText(index.row());
    }
    if (role == Qt::AccessibleTextRole) {
        // A screen reader takes the text as a C string, which a NUL would end: the weekday at
        // the end of a day-list line would be lost. It hears a blank there instead.
        QString text = shownText(index.row());
        text.replace(QChar(u'\0'), QChar(u' '));
        return text;
    }
    if (role == Qt::CheckStateRole && checkable_) {
        return checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

QString LineModel::shownText(int row) const {
    // A line of megabytes is never converted whole.
    const std::string_view bytes = line(row);
    const auto shown = static_cast<std::size_t>(shownCharacters_);
    if (bytes.size() <= shown) {
        return toQString(bytes);
    }
    return toQString(bytes.substr(0, shown)) + QChar(0x2026);
}

bool LineModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= size() || role != Qt::CheckStateRole || !checkable_) {
        return false;
    }
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags LineModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return checkable_ ? flags | Qt::ItemIsUserCheckable : flags;
}

void LineModel::setChecked(int row, bool checked) {
    unsigned char& mark = checks_[static_cast<std::size_t>(row)];
    if ((mark != 0) != checked) {
        mark = checked ? 1 : 0;
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::CheckStateRole});
    }
}

void LineModel::setAllChecked(bool checked) {
    std::fill(checks_.begin(), checks_.end(), checked ? 1 : 0);
    if (size() > 0) {
        emit dataChanged(index(0), index(size() - 1), {Qt::CheckStateRole});
    }
}

void LineModel::invertChecks() {
    for (unsigned char& mark : checks_) {
        mark = mark != 0 ? 0 : 1;
    }
    if (size() > 0) {
        emit dataChanged(index(0), index(size() - 1), {Qt::CheckStateRole});
    }
}

int LineModel::checkedCount() const {
    return static_cast<int>(std::count(checks_.begin(), checks_.end(), 1));
}

void LineModel::setSorted(bool sorted) {
    if (!sorted) {
        sorted_ = false;
        return;
    }
    beginResetModel();
    sorted_ = true;
    takeOrder(stableOrder(sortKeys(lines_)));
    inOrder_ = true;
    endResetModel();
}

int LineModel::add(std::string_view line, LineTag tag) {
    int row = size();
    if (sorted_ && !lines_.empty() && compareLines(line, lines_[lines_.size() - 1]) < 0) {
        // A few comparisons find the place; a key for every line held would cost more memory
        // than the lines themselves. Lines that come in order, as a day list is filled from the
        // file, go at the end after one.
        const auto after = std::upper_bound(
            lines_.begin(), lines_.end(), line,
            [](std::string_view a, std::string_view b) { return compareLines(a, b) < 0; });
        row = static_cast<int>(after - lines_.begin());
    }
    const auto at = static_cast<std::size_t>(row);
    beginInsertRows(QModelIndex(), row, row);
    lines_.insert(at, line);
    tags_.insert(tags_.begin() + row, tag);
    if (checkable_) {
        checks_.insert(checks_.begin() + row, 0);
    }
    endInsertRows();
    return row;
}

void LineModel::replace(int row, std::string_view line) {
    const auto at = static_cast<std::size_t>(row);
    lines_.replace(at, line);
    inOrder_ = false;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

void LineModel::remove(int row) {
    const auto at = static_cast<std::size_t>(row);
    beginRemoveRows(QModelIndex(), row, row);
    lines_.erase(at);
    tags_.erase(tags_.begin() + row);
    if (checkable_) {
        checks_.erase(checks_.begin() + row);
    }
    endRemoveRows();
}

void LineModel::clear() {
    beginResetModel();
    lines_ = PackedLines();
    tags_ = {};
    checks_ = {};
    endResetModel();
}

void LineModel::reset(PackedLines lines, std::vector<LineTag> tags) {
    beginResetModel();
    lines_ = std::move(lines);
    tags_ = std::move(tags);
    checks_.assign(checkable_ ? tags_.size() : 0, 0);
    if (sorted_) {
        takeOrder(stableOrder(sortKeys(lines_)));
    }
    inOrder_ = true;
    endResetModel();
}

void LineModel::resetSorted(SortedLines lines, std::vector<LineTag> tags) {
    beginResetModel();
    lines_ = std::move(lines.lines);
    tags_ = std::move(tags);
    checks_.assign(checkable_ ? tags_.size() : 0, 0);
    inOrder_ = true;
    endResetModel();
}

void LineModel::change(const std::vector<std::size_t>& dropped, const PackedLines& added,
                       const std::vector<LineTag>& addedTags) {
    const std::size_t kept = lines_.size() - dropped.size();
    // Each added line costs about log2 of the list's length in comparisons; past a point the
    // keys of a whole sort are cheaper.
    std::size_t depth = 1;
    while ((std::size_t{1} << depth) < kept + 1) {
        ++depth;
    }
    const bool merge = !sorted_ || (inOrder_ && added.size() * depth * 8 <= kept + added.size());

    // The added lines in the order they take among the kept ones, each before the row it goes
    // ahead of: after the lines that sort before or equal to it, added lines that sort equal in
    // their own order.
    std::vector<std::size_t> order(added.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index] = index;
    }
    std::vector<std::size_t> before(added.size(), lines_.size());
    if (merge && sorted_) {
        const auto less = [](std::string_view a, std::string_view b) {
            return compareLines(a, b) < 0;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return less(added[a], added[b]); });
        for (const std::size_t index : order) {
            before[index] = static_cast<std::size_t>(
                std::upper_bound(lines_.begin(), lines_.end(), added[index], less) -
                lines_.begin());
        }
    }

    PackedLines lines;
    lines.reserve(kept + added.size(), lines_.byteCount() + added.byteCount());
    std::vector<LineTag> tags;
    tags.reserve(kept + added.size());
    std::vector<unsigned char> checks;
    checks.reserve(checkable_ ? kept + added.size() : 0);
    std::size_t next = 0; // of order
    const auto addUpTo = [&](std::size_t row) {
        for (; next < order.size() && before[order[next]] <= row; ++next) {
            lines.push_back(added[order[next]]);
            tags.push_back(addedTags[order[next]]);
            if (checkable_) {
                checks.push_back(0);
            }
        }
    };
    std::size_t drop = 0; // of dropped
    for (std::size_t row = 0; row < lines_.size();) {
        addUpTo(row);
        if (drop < dropped.size() && dropped[drop] == row) {
            ++drop;
            ++row;
            continue;
        }
        // The rows kept up to the next that goes or the next place of an added line, in one
        // copy: a list of a million lines that takes a few changes copies them in a few pieces.
        std::size_t end = lines_.size();
        if (drop < dropped.size()) {
            end = std::min(end, dropped[drop]);
        }
        if (next < order.size()) {
            end = std::min(end, before[order[next]]);
        }
        const auto first = static_cast<std::ptrdiff_t>(row);
        const auto last = static_cast<std::ptrdiff_t>(end);
        lines.append(lines_, row, end);
        tags.insert(tags.end(), tags_.begin() + first, tags_.begin() + last);
        if (checkable_) {
            checks.insert(checks.end(), checks_.begin() + first, checks_.begin() + last);
        }
        row = end;
    }
    addUpTo(lines_.size());

    beginResetModel();
    lines_ = std::move(lines);
    tags_ = std::move(tags);
    checks_ = std::move(checks);
    if (sorted_ && !merge) {
        takeOrder(stableOrder(sortKeys(lines_)));
        inOrder_ = true;
    }
    endResetModel();
}

void LineModel::takeOrder(const std::vector<std::size_t>& order) {
    if (order.empty()) {
        return;
    }
    lines_ = lines_.permuted(order);
    std::vector<LineTag> tags;
    tags.reserve(order.size());
    std::vector<unsigned char> checks;
    checks.reserve(checks_.size());
    for (const std::size_t index : order) {
        tags.push_back(tags_[index]);
        if (!checks_.empty()) {
            checks.push_back(checks_[index]);
        }
    }
    tags_ = std::move(tags);
    checks_ = std::move(checks);
}

} // namespace platform
