#include "ListBox.h"

#include "Collation.h"
#include "ErrorReport.h"
#include "ListIndex.h"
#include "QtText.h"
#include "VirtualKeys.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The sort key of a line, kept with the item so that an insertion compares keys only.
constexpr int sortKeyRole = Qt::UserRole;

QByteArray keyOf(std::string_view line) {
    const std::string key = sortKey(line);
    return QByteArray(key.data(), static_cast<qsizetype>(key.size()));
}

QByteArray keyOf(const QListWidgetItem& item) {
    return item.data(sortKeyRole).toByteArray();
}

// Stable, so that lines that sort equal keep the order they came in.
void orderByKey(std::vector<QListWidgetItem*>& items) {
    std::vector<std::pair<QByteArray, QListWidgetItem*>> keyed;
    keyed.reserve(items.size());
    for (QListWidgetItem* item : items) {
        keyed.emplace_back(keyOf(*item), item);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        items[i] = keyed[i].second;
    }
}

} // namespace

// Every line exactly as high as the design says, and the user's own toggles of check boxes.
class LineDelegate : public QStyledItemDelegate {
public:
    explicit LineDelegate(ListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (list_.itemHeight_ > 0) {
            size.setHeight(list_.itemHeight_);
        }
        return size;
    }

protected:
    // Only the mouse on a check box and the space bar come through here, never code.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (before.isValid() && index.data(Qt::CheckStateRole) != before) {
            list_.userToggledCheck(index.row());
        }
        return handled;
    }

private:
    ListBox& list_;
};

ListBox::ListBox(QWidget* parent) : QListWidget(parent), Control(static_cast<QWidget&>(*this)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new LineDelegate(*this));
    // A sunken border two pixels wide, and two more above the first line: the window places
    // the lists so that they overlap by their borders, and the first line must stay readable
    // where the Today list reaches above the window's edge.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setViewportMargins(0, 2, 0, 0);
    watchMouseOn(*viewport());
}

void ListBox::setSorted(bool sorted) {
    sorted_ = sorted;
    if (sorted_) {
        sortItems();
    }
}

int ListBox::addLine(std::string_view line) {
    QListWidgetItem* item = makeItem(line);
    const int index = sorted_ ? sortedPosition(keyOf(*item)) : count();
    insertItem(index, item);
    return index;
}

void ListBox::setLine(int index, std::string_view line) {
    checkLineIndex(index, count());
    QListWidgetItem* target = item(index);
    target->setText(toQString(line));
    if (sorted_) {
        target->setData(sortKeyRole, keyOf(line));
    }
}

void ListBox::deleteLine(int index) {
    checkLineIndex(index, count());
    delete takeItem(index);
}

std::string ListBox::line(int index) const {
    checkLineIndex(index, count());
    return fromQString(item(index)->text());
}

std::vector<std::string> ListBox::lines() const {
    std::vector<std::string> all;
    all.reserve(static_cast<std::size_t>(count()));
    for (int index = 0; index < count(); ++index) {
        all.push_back(fromQString(item(index)->text()));
    }
    return all;
}

void ListBox::setLines(const std::vector<std::string>& lines) {
    clear();
    std::vector<QListWidgetItem*> items;
    items.reserve(lines.size());
    for (const std::string& line : lines) {
        items.push_back(makeItem(line));
    }
    if (sorted_) {
        orderByKey(items);
    }
    for (QListWidgetItem* item : items) {
        addItem(item);
    }
}

int ListBox::selectedIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::setSelectedIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentRow(index);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
}

void ListBox::setItemHeight(int pixels) {
    itemHeight_ = pixels;
    // The view measures one line for all; it must measure again.
    setUniformItemSizes(false);
    setUniformItemSizes(true);
    doItemsLayout();
}

std::string ListBox::caption() const {
    return {};
}

void ListBox::setCaption(std::string_view) {}

void ListBox::keyPressEvent(QKeyEvent* event) {
    int key = virtualKeyOf(event->key());
    if (key != 0 && onKeyDown) {
        const KeyHandler handler = onKeyDown;
        runReported([&] { handler(key); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // Enter and Esc are not the list's: they go on to the window and its buttons.
    QListWidget::keyPressEvent(event);
}

void ListBox::mouseClicked(const QPoint& at) {
    if (itemAt(at) != nullptr) {
        runReported(onClick);
    }
}

void ListBox::mouseDoubleClicked(const QPoint& at) {
    if (itemAt(at) != nullptr) {
        runReported(onDblClick);
    }
}

void ListBox::applyOwnDesignProperties() {
    const QVariant sorted = property("sorted");
    if (sorted.isValid()) {
        setSorted(sorted.toBool());
    }
    const QVariant height = property("itemHeight");
    if (height.isValid()) {
        setItemHeight(height.toInt());
    }
}

QListWidgetItem* ListBox::makeItem(std::string_view line) const {
    auto* item = new QListWidgetItem(toQString(line));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (sorted_) {
        item->setData(sortKeyRole, keyOf(line));
    }
    return item;
}

int ListBox::sortedPosition(const QByteArray& key) const {
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (key < keyOf(*item(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

void ListBox::sortItems() {
    std::vector<QListWidgetItem*> items;
    items.reserve(static_cast<std::size_t>(count()));
    while (count() > 0) {
        QListWidgetItem* item = takeItem(count() - 1);
        item->setData(sortKeyRole, keyOf(fromQString(item->text())));
        items.push_back(item);
    }
    std::reverse(items.begin(), items.end());
    orderByKey(items);
    for (QListWidgetItem* item : items) {
        addItem(item);
    }
}

} // namespace platform
