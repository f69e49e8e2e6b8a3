#include "ListBox.h"

#include "Collation.h"
#include "ErrorReport.h"
#include "ListIndex.h"
#include "QtText.h"
#include "VirtualKeys.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// The sort key of a line, kept with the item so that an insertion compares keys only.
constexpr int sortKeyRole = Qt::UserRole;
// The line's own Windows-1250 bytes, so that reading a line converts nothing.
constexpr int bytesRole = Qt::UserRole + 1;
constexpr int tagRole = Qt::UserRole + 2;

QByteArray bytesOf(std::string_view line) {
    return QByteArray(line.data(), static_cast<qsizetype>(line.size()));
}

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

// How far the accented capitals of the lines' alphabet reach above the baseline.
qreal tallestLetterHeight(const QFontMetricsF& metrics) {
    return -metrics.tightBoundingRect(QStringLiteral("ŠČŤŽĎĽĹŇŔÁÉÍÓÚÝÔÄ")).top();
}

} // namespace

// Every line exactly as high as the design says, its text drawn whole, and the user's own
// toggles of check boxes.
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

    // The style centres the font's ascent and descent in the line and cuts what lies outside,
    // but the carons and acutes of capitals (Š, Č, Ĺ) reach above the ascent of the fixed-pitch
    // fonts: the top of "Štvrtok" would be lost. The text goes where its tallest letters fit.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = item.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        const QString text = item.text;
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        item.text = text;
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textArea = area.adjusted(margin, 0, -margin, 0);
        const QFontMetricsF metrics(item.font, painter->device());
        const qreal above = std::max(metrics.ascent(), tallestLetterHeight(metrics));
        const qreal room = item.rect.height() - above - metrics.descent();
        const qreal baseline = item.rect.top() + above + std::max(0.0, room / 2);

        const bool selected = (item.state & QStyle::State_Selected) != 0;
        const QPalette::ColorGroup group =
            (item.state & QStyle::State_Enabled) == 0  ? QPalette::Disabled
            : (item.state & QStyle::State_Active) != 0 ? QPalette::Active
                                                       : QPalette::Inactive;
        painter->save();
        painter->setClipRect(item.rect);
        painter->setFont(item.font);
        painter->setPen(
            item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QPointF(textArea.left(), std::round(baseline)),
                          metrics.elidedText(text, item.textElideMode, textArea.width()));
        painter->restore();
    }

    // What is measured and drawn of a line, also for the size of the lines and the scroll
    // range. Each repaint lays out this much and no more, however long the line.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        const QString text = value.toString();
        if (text.size() <= ListBox::shownCharacters) {
            return QStyledItemDelegate::displayText(text, locale);
        }
        return QStyledItemDelegate::displayText(text.left(ListBox::shownCharacters) + QChar(0x2026),
                                                locale);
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

    // The style outlines a check box in a shade of the list's background, which on the
    // window's black lists is no outline at all: the box takes the colour of the text instead.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->features.testFlag(QStyleOptionViewItem::HasCheckIndicator)) {
            option->palette.setColor(QPalette::Window, option->palette.color(QPalette::Text));
        }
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

int ListBox::addLine(std::string_view line, LineTag tag) {
    QListWidgetItem* item = makeItem(line, tag);
    if (sorted_) {
        item->setData(sortKeyRole, keyOf(line));
    }
    const int index = sorted_ ? sortedPosition(keyOf(*item)) : count();
    insertItem(index, item);
    return index;
}

void ListBox::setLine(int index, std::string_view line) {
    checkLineIndex(index, count());
    QListWidgetItem* target = item(index);
    target->setText(toQString(line));
    target->setData(bytesRole, bytesOf(line));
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
    const QByteArray bytes = item(index)->data(bytesRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::vector<std::string> ListBox::lines() const {
    std::vector<std::string> all;
    all.reserve(static_cast<std::size_t>(count()));
    forEachLine([&](int, std::string_view line) { all.emplace_back(line); });
    return all;
}

void ListBox::setLines(const std::vector<std::string>& lines, const std::vector<LineTag>& tags) {
    if (!tags.empty() && tags.size() != lines.size()) {
        throw std::invalid_argument("ListBox::setLines: one tag for each line");
    }
    clear();
    std::vector<QListWidgetItem*> items;
    items.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        items.push_back(makeItem(lines[index], tags.empty() ? noTag : tags[index]));
    }
    if (sorted_) {
        for (std::size_t index = 0; index < lines.size(); ++index) {
            items[index]->setData(sortKeyRole, keyOf(lines[index]));
        }
        orderByKey(items);
    }
    for (QListWidgetItem* item : items) {
        addItem(item);
    }
}

void ListBox::setSortedLines(const SortedLines& lines, const std::vector<LineTag>& tags) {
    if (tags.size() != lines.lines.size() || lines.keys.size() != lines.lines.size()) {
        throw std::invalid_argument("ListBox::setSortedLines: one key and one tag for each line");
    }
    clear();
    for (std::size_t index = 0; index < tags.size(); ++index) {
        QListWidgetItem* item = makeItem(lines.lines[index], tags[index]);
        const std::string_view key = lines.keys[index];
        item->setData(sortKeyRole, QByteArray(key.data(), static_cast<qsizetype>(key.size())));
        addItem(item);
    }
}

LineTag ListBox::tag(int index) const {
    checkLineIndex(index, count());
    return item(index)->data(tagRole).toLongLong();
}

std::vector<LineTag> ListBox::tags() const {
    std::vector<LineTag> all;
    all.reserve(static_cast<std::size_t>(count()));
    for (int index = 0; index < count(); ++index) {
        all.push_back(item(index)->data(tagRole).toLongLong());
    }
    return all;
}

int ListBox::indexOfTag(LineTag tag) const {
    if (tag == noTag) {
        return -1;
    }
    for (int index = 0; index < count(); ++index) {
        if (item(index)->data(tagRole).toLongLong() == tag) {
            return index;
        }
    }
    return -1;
}

void ListBox::forEachLine(const std::function<void(int, std::string_view)>& visit) const {
    for (int index = 0; index < count(); ++index) {
        // The variant shares the item's bytes; nothing is copied.
        const QVariant bytes = item(index)->data(bytesRole);
        const auto* line = static_cast<const QByteArray*>(bytes.constData());
        visit(index, std::string_view(line->constData(), static_cast<std::size_t>(line->size())));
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

QListWidgetItem* ListBox::makeItem(std::string_view line, LineTag tag) const {
    auto* item = new QListWidgetItem(toQString(line));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setData(bytesRole, bytesOf(line));
    item->setData(tagRole, QVariant::fromValue<qlonglong>(tag));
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
        const QByteArray bytes = item->data(bytesRole).toByteArray();
        item->setData(sortKeyRole, keyOf(std::string_view(bytes.constData(),
                                                          static_cast<std::size_t>(bytes.size()))));
        items.push_back(item);
    }
    std::reverse(items.begin(), items.end());
    orderByKey(items);
    for (QListWidgetItem* item : items) {
        addItem(item);
    }
}

} // namespace platform
