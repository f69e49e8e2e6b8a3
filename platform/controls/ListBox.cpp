#include "platform/controls/ListBox.h"

#include "data/Collation.h"
#include "platform/base/KeyCodes.h"
#include "platform/base/QtText.h"
#include "platform/controls/ListIndex.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/system/MessageBoxes.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

constexpr int f2 = keys::f1 + 1;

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

        // Where the text goes: the style lays a text out to measure it, which only its size
        // hint uses, so the line's place is asked for without it.
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        item.text = text;
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textArea = area.adjusted(margin, 0, -margin, 0);
        const QFontMetricsF metrics(item.font, painter->device());
        const qreal above = std::max(
            metrics.ascent(), tallestLetters(metrics, item.font, painter->device()->logicalDpiY()));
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
    // The same for every line in one font on one device (the metrics are those of the font at
    // the device's resolution): measured once, not for each line drawn.
    qreal tallestLetters(const QFontMetricsF& metrics, const QFont& font, int dpi) const {
        if (!tallest_ || tallest_->font != font || tallest_->dpi != dpi) {
            tallest_ = Tallest{font, dpi, tallestLetterHeight(metrics)};
        }
        return tallest_->height;
    }

    struct Tallest {
        QFont font;
        int dpi;
        qreal height;
    };
    ListBox& list_;
    mutable std::optional<Tallest> tallest_;
};

ListBox::ListBox(QWidget* parent) : ListBox(parent, false) {}

ListBox::ListBox(QWidget* parent, bool checkable)
    : QListView(parent), Control(static_cast<QWidget&>(*this)),
      lines_(new LineModel(this, checkable, shownCharacters)) {
    setModel(lines_);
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
    lines_->setSorted(sorted);
}

int ListBox::addLine(std::string_view line, LineTag tag) {
    return lines_->add(line, tag);
}

void ListBox::setLine(int index, std::string_view line) {
    checkLineIndex(index, lineCount());
    lines_->replace(index, line);
}

void ListBox::deleteLine(int index) {
    checkLineIndex(index, lineCount());
    lines_->remove(index);
}

std::string ListBox::line(int index) const {
    checkLineIndex(index, lineCount());
    return std::string(lines_->line(index));
}

std::string ListBox::lineStart(int index, std::size_t count) const {
    checkLineIndex(index, lineCount());
    return std::string(lines_->line(index).substr(0, count));
}

const PackedLines& ListBox::lines() const {
    return lines_->lines();
}

void ListBox::changeLines(const std::vector<std::size_t>& dropped, const PackedLines& added,
                          const std::vector<LineTag>& addedTags) {
    if (addedTags.size() != added.size()) {
        throw std::invalid_argument("ListBox::changeLines: one tag for each line");
    }
    for (std::size_t index = 0; index < dropped.size(); ++index) {
        if (dropped[index] >= static_cast<std::size_t>(lineCount()) ||
            (index > 0 && dropped[index] <= dropped[index - 1])) {
            throw std::invalid_argument("ListBox::changeLines: indices of lines, ascending");
        }
    }
    lines_->change(dropped, added, addedTags);
}

void ListBox::setLines(const std::vector<std::string>& lines, const std::vector<LineTag>& tags) {
    if (!tags.empty() && tags.size() != lines.size()) {
        throw std::invalid_argument("ListBox::setLines: one tag for each line");
    }
    PackedLines packed;
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += line.size();
    }
    packed.reserve(lines.size(), bytes);
    for (const std::string& line : lines) {
        packed.push_back(line);
    }
    lines_->reset(std::move(packed),
                  tags.empty() ? std::vector<LineTag>(lines.size(), noTag) : tags);
}

void ListBox::setSortedLines(SortedLines lines, std::vector<LineTag> tags) {
    if (tags.size() != lines.lines.size()) {
        throw std::invalid_argument("ListBox::setSortedLines: one tag for each line");
    }
    lines_->resetSorted(std::move(lines), std::move(tags));
}

void ListBox::clearLines() {
    lines_->clear();
}

LineTag ListBox::tag(int index) const {
    checkLineIndex(index, lineCount());
    return lines_->tag(index);
}

std::vector<LineTag> ListBox::tags() const {
    return lines_->tags();
}

int ListBox::indexOfTag(LineTag tag) const {
    if (tag == noTag) {
        return -1;
    }
    const std::vector<LineTag>& all = lines_->tags();
    const auto found = std::find(all.begin(), all.end(), tag);
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

void ListBox::forEachLine(const std::function<void(int, std::string_view)>& visit) const {
    const PackedLines& all = lines_->lines();
    for (std::size_t index = 0; index < all.size(); ++index) {
        visit(static_cast<int>(index), all[index]);
    }
}

int ListBox::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::setSelectedIndex(int index) {
    if (index >= 0 && index < lineCount()) {
        setCurrentIndex(lines_->index(index));
    } else {
        setCurrentIndex(QModelIndex());
        clearSelection();
    }
}

QRect ListBox::lineRect(int index) const {
    checkLineIndex(index, lineCount());
    return visualRect(lines_->index(index));
}

void ListBox::scrollToLine(int index) {
    checkLineIndex(index, lineCount());
    scrollTo(lines_->index(index));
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
    const bool opens = (key == keys::enter || key == f2) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (opens && selectedIndex() >= 0) {
        runReported(onDblClick);
        event->accept();
        return;
    }
    // Esc, and Enter with no line to open, are not the list's: they go on to the window and its
    // buttons.
    QListView::keyPressEvent(event);
}

void ListBox::setVisible(bool visible) {
    noteVisibilitySet();
    QListView::setVisible(visible);
}

QPoint ListBox::menuAnchor() const {
    const int selected = selectedIndex();
    const QRect line = selected >= 0 ? visualRect(lines_->index(selected)) : QRect();
    const bool inView = line.isValid() && viewport()->rect().intersects(line);
    const QPoint at = inView ? line.bottomLeft() : QPoint(0, 0);
    return viewport()->mapToGlobal(at);
}

void ListBox::mouseClicked(const QPoint& at) {
    if (indexAt(at).isValid()) {
        runReported(onClick);
    }
}

void ListBox::mouseDoubleClicked(const QPoint& at) {
    if (indexAt(at).isValid()) {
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

} // namespace platform
