/*
 * Places controls in a grid by turning row and column weights into pixel edges and reading each
 * entry's rectangle off those edges. During setGeometry, columnEdges and rowEdges both go through
 * shareEdges, and cellRect picks the edges that bound an entry. Accepted changes to weights,
 * padding or controls go through relayout, which repeats setGeometry over the current rectangle,
 * while addItem and takeAt only invalidate. The grid's dimensions are fixed at construction and
 * addControl and addItem keep entries inside them, so cellRect can index the edges without checks.
 */
#include "ui/toolkit/widgets/PercentGridLayout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// Negative or unreadable weights count as 0.
double cleanWeight(double weight) {
    // NaN and infinity become 0 too, since one of them in the sum would spoil the size of every
    // weighted row or column.
    return std::isfinite(weight) && weight > 0 ? weight : 0.0;
}

// Shares `length` among lengths given as fixed sizes (sized rows, >= 0) or
// weights; returns the rounded edges starting at `origin`.
std::vector<int> shareEdges(int origin, int length, const std::vector<double>& weights,
                            const std::vector<int>& fixedSizes) {
    const size_t n = weights.size();
    double fixedTotal = 0;
    double weightSum = 0;
    int weightedCount = 0;
    for (size_t i = 0; i < n; ++i) {
        if (fixedSizes[i] >= 0) {
            fixedTotal += fixedSizes[i];
        } else {
            weightSum += cleanWeight(weights[i]);
            ++weightedCount;
        }
    }
    const double available = std::max(0, length);
    // Sized rows come first; if they alone overflow they are scaled down.
    const double fixedScale = fixedTotal > available ? available / fixedTotal : 1.0;
    const double rest = std::max(0.0, available - fixedTotal);

    std::vector<int> edges(n + 1);
    double position = origin;
    edges[0] = origin;
    for (size_t i = 0; i < n; ++i) {
        double size;
        if (fixedSizes[i] >= 0) {
            size = fixedSizes[i] * fixedScale;
        } else if (weightSum > 0) {
            size = rest * cleanWeight(weights[i]) / weightSum;
        } else {
            // The line being sized is itself weighted, so weightedCount is at least 1 here.
            size = rest / weightedCount;  // all weights 0: equal shares
        }
        position += size;
        // Rounding the running sum rather than each size keeps errors from piling up: three equal
        // weights over 100 pixels give edges 0, 33, 67, 100, so the widths are 33, 34, 33 and no
        // pixel is lost.
        edges[i + 1] = static_cast<int>(std::lround(position));
    }
    return edges;
}

}  // namespace

PercentGridLayout::PercentGridLayout(int rows, int columns, QWidget* parent)
    : QLayout(parent),
      m_columns(std::max(1, columns), 100.0 / std::max(1, columns)),
      m_rows(std::max(1, rows), 100.0 / std::max(1, rows)),
      m_rowToContents(std::max(1, rows), false) {
    // Without this the layout would take its margins from the style.
    setContentsMargins(0, 0, 0, 0);
}

PercentGridLayout::~PercentGridLayout() {
    // The layout owns its items; takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

int PercentGridLayout::columnCount() const {
    return static_cast<int>(m_columns.size());
}

int PercentGridLayout::rowCount() const {
    return static_cast<int>(m_rows.size());
}

void PercentGridLayout::setColumnWeights(const std::vector<double>& weights) {
    // Surplus weights are dropped, and columns beyond a shorter list keep the weight they had.
    std::copy_n(weights.begin(), std::min(weights.size(), m_columns.size()), m_columns.begin());
    relayout();
}

void PercentGridLayout::setRowWeights(const std::vector<double>& weights) {
    std::copy_n(weights.begin(), std::min(weights.size(), m_rows.size()), m_rows.begin());
    relayout();
}

void PercentGridLayout::setColumnWeight(int column, double weight) {
    if (column < 0 || column >= columnCount())
        return;
    m_columns[column] = weight;
    relayout();
}

void PercentGridLayout::setRowWeight(int row, double weight) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows[row] = weight;
    relayout();
}

double PercentGridLayout::columnWeight(int column) const {
    // Weights are stored as given and cleaned only in shareEdges, so a negative weight reads back
    // negative though it is laid out as 0.
    return column >= 0 && column < columnCount() ? m_columns[column] : 0.0;
}

double PercentGridLayout::rowWeight(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[row] : 0.0;
}

void PercentGridLayout::setRowSizedToContents(int row, bool on) {
    if (row < 0 || row >= rowCount())
        return;
    // The row's weight stays stored while it is sized to contents, and applies again once this is
    // turned off.
    m_rowToContents[row] = on;
    relayout();
}

void PercentGridLayout::setCellPadding(const QMargins& padding) {
    m_padding = padding;
    relayout();
}

int PercentGridLayout::addControl(QWidget* control, int row, int column, int rowSpan,
                                  int columnSpan, Qt::Alignment fixedSizeAlignment) {
    if (!control)
        return -1;
    addChildWidget(control);
    // The start is clamped before the span because the span's limit depends on it: column 2 with
    // span 5 in a 4-column grid becomes span 2, so the end edge never passes the last one.
    const int c = std::clamp(column, 0, columnCount() - 1);
    const int r = std::clamp(row, 0, rowCount() - 1);
    m_entries.append({new QWidgetItemV2(control), c, r,
                      std::clamp(columnSpan, 1, columnCount() - c),
                      std::clamp(rowSpan, 1, rowCount() - r), fixedSizeAlignment});
    relayout();
    return static_cast<int>(m_entries.size()) - 1;
}

int PercentGridLayout::entryCount() const {
    return static_cast<int>(m_entries.size());
}

QWidget* PercentGridLayout::entryControl(int entry) const {
    if (entry < 0 || entry >= entryCount())
        return nullptr;
    return m_entries[entry].item->widget();
}

void PercentGridLayout::swapControls(int i, int j) {
    if (i < 0 || j < 0 || i >= entryCount() || j >= entryCount() || i == j)
        return;
    // Only the items change places; cell, spans and alignment belong to the entry and stay.
    std::swap(m_entries[i].item, m_entries[j].item);
    relayout();
}

QRect PercentGridLayout::entryRect(int entry) const {
    if (entry < 0 || entry >= entryCount())
        return {};
    // Computed afresh from the layout's present rectangle, not read from the control, so a
    // fixed-size control may differ from it.
    const QRect area = contentsRect();
    return cellRect(columnEdges(area), rowEdges(area), entry);
}

void PercentGridLayout::addItem(QLayoutItem* item) {
    // Items added the plain QLayout way take the cells in reading order.
    const int n = static_cast<int>(m_entries.size());
    const int column = n % columnCount();
    // Items past the last cell stay in the last row: in a grid of 2 rows and 3 columns the seventh
    // item gets column 0, row 1, sharing the fourth item's cell.
    const int row = std::min(n / columnCount(), rowCount() - 1);
    m_entries.append({item, column, row, 1, 1, Qt::AlignCenter});
    invalidate();
}

QLayoutItem* PercentGridLayout::itemAt(int index) const {
    return index >= 0 && index < entryCount() ? m_entries[index].item : nullptr;
}

QLayoutItem* PercentGridLayout::takeAt(int index) {
    if (index < 0 || index >= entryCount())
        return nullptr;
    // The caller now owns the item. Later entries move down by one, so indexes handed out by
    // addControl for them no longer match.
    QLayoutItem* item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

int PercentGridLayout::count() const {
    return entryCount();
}

// The board sizes its windows itself; the hint only has to be sensible: the
// largest single-cell hint in each column and row, added up.
QSize PercentGridLayout::sizeHint() const {
    std::vector<int> widths(m_columns.size(), 0);
    std::vector<int> heights(m_rows.size(), 0);
    for (const Entry& e : m_entries) {
        const QSize hint = e.item->sizeHint().grownBy(m_padding);
        // A spanning control adds its hint divided by its span, to its first column and row only.
        widths[e.column] = std::max(widths[e.column], hint.width() / e.columnSpan);
        heights[e.row] = std::max(heights[e.row], hint.height() / e.rowSpan);
    }
    int width = 0;
    int height = 0;
    for (int w : widths)
        width += w;
    for (int h : heights)
        height += h;
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

// Nothing but the margins: a grid must be free to squeeze its rows to nothing.
QSize PercentGridLayout::minimumSize() const {
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

Qt::Orientations PercentGridLayout::expandingDirections() const {
    return Qt::Horizontal | Qt::Vertical;
}

void PercentGridLayout::setGeometry(const QRect& rect) {
    // Must come first: it stores the rectangle that contentsRect() reads.
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const std::vector<int> columns = columnEdges(area);
    const std::vector<int> rows = rowEdges(area);
    const Qt::LayoutDirection direction =
        parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    for (int i = 0; i < entryCount(); ++i) {
        const QRect cell = cellRect(columns, rows, i);
        QLayoutItem* item = m_entries[i].item;
        QWidget* control = item->widget();
        if (!control) {
            item->setGeometry(cell);
            continue;
        }
        // Straight to the widget: a QWidgetItem would skip hidden controls
        // and impose its own size policy.
        if (control->minimumSize() == control->maximumSize()) {
            // The direction matters only for aligning a fixed-size control within its cell; the
            // columns themselves run left to right either way.
            control->setGeometry(
                QStyle::alignedRect(direction, m_entries[i].alignment, control->size(), cell));
        } else {
            control->setGeometry(cell);
        }
    }
}

std::vector<int> PercentGridLayout::columnEdges(const QRect& area) const {
    // A fixed size of -1 marks a column as weighted, and columns have no other kind.
    return shareEdges(area.x(), area.width(), m_columns, std::vector<int>(m_columns.size(), -1));
}

std::vector<int> PercentGridLayout::rowEdges(const QRect& area) const {
    std::vector<int> fixed(m_rows.size(), -1);
    for (int row = 0; row < rowCount(); ++row) {
        if (m_rowToContents[row])
            fixed[row] = rowContentHeight(row);
    }
    return shareEdges(area.y(), area.height(), m_rows, fixed);
}

// The tallest size hint of the single-row controls of a row, padding
// included; 0 for a row that holds nothing.
int PercentGridLayout::rowContentHeight(int row) const {
    int height = 0;
    // Tells a row of zero-height controls, which still gets its padding, from a row without
    // single-row controls, which collapses to 0.
    bool any = false;
    for (const Entry& e : m_entries) {
        if (e.row != row || e.rowSpan != 1)
            continue;
        any = true;
        QSize hint;
        if (QWidget* control = e.item->widget()) {
            // Hidden controls count too, so showing one never moves another.
            hint = control->sizeHint()
                       .expandedTo(control->minimumSize())
                       .boundedTo(control->maximumSize());
        } else {
            hint = e.item->sizeHint();
        }
        // An item without a valid hint reports a negative height, which counts as 0.
        height = std::max(height, std::max(0, hint.height()));
    }
    return any ? height + m_padding.top() + m_padding.bottom() : 0;
}

QRect PercentGridLayout::cellRect(const std::vector<int>& columns, const std::vector<int>& rows,
                                  int entry) const {
    const Entry& e = m_entries[entry];
    const int left = columns[e.column] + m_padding.left();
    const int top = rows[e.row] + m_padding.top();
    const int right = columns[e.column + e.columnSpan] - m_padding.right();
    const int bottom = rows[e.row + e.rowSpan] - m_padding.bottom();
    // Padding wider than the cell gives an empty rectangle: a 10-pixel cell with 8 taken off each
    // side has width 0, not -6.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void PercentGridLayout::relayout() {
    // Read before invalidate(), which clears the stored rectangle. A layout not yet placed has no
    // valid one and waits for its first setGeometry.
    const QRect current = geometry();
    invalidate();
    if (current.isValid())
        setGeometry(current);
}

}  // namespace toolkit
