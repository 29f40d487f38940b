// A grid whose rows and columns are relative percent weights.
//
// Each direction's space is shared in proportion to weight / sum of weights
// (the sum need not be 100; all zero shares equally). A weight of 0 takes no
// space and squeezes its controls to nothing. Rows can instead be sized to
// their contents. Controls are placed by an ordered list of entries (row,
// column, spans) whose controls can be exchanged; the entries keep their cells.
// A control fills its cell unless it has a fixed size (minimum == maximum),
// in which case it keeps that size and is centred (or aligned as its entry
// says). The layout's padding is taken off each cell. Hidden controls are
// placed too, so showing one never moves another.
#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>
#include <vector>

namespace toolkit {

class PercentGridLayout : public QLayout {
    Q_OBJECT
public:
    // Rows first, as QGridLayout has them.
    PercentGridLayout(int rows, int columns, QWidget* parent = nullptr);
    ~PercentGridLayout() override;

    int columnCount() const;
    int rowCount() const;

    // Weights of the first weights.size() columns (rows), laid out once; use
    // these to change many at a time. Negative weights count as 0. Every
    // change re-lays the controls out at once.
    void setColumnWeights(const std::vector<double>& weights);
    void setRowWeights(const std::vector<double>& weights);
    // Out-of-range columns and rows are ignored (weight 0 when read).
    void setColumnWeight(int column, double weight);
    void setRowWeight(int row, double weight);
    double columnWeight(int column) const;
    double rowWeight(int row) const;
    // A row sized to its contents takes the largest size hint of its controls
    // (nothing when empty) before the weighted rows share the rest.
    void setRowSizedToContents(int row, bool on);

    // Padding taken off each cell.
    void setCellPadding(const QMargins& padding);

    // Appends an entry and returns its index in the placement list (-1 for no
    // control). Cells and spans are kept inside the grid.
    int addControl(QWidget* control, int row, int column, int rowSpan = 1, int columnSpan = 1,
                   Qt::Alignment fixedSizeAlignment = Qt::AlignCenter);
    int entryCount() const;
    QWidget* entryControl(int entry) const;
    // Puts the control of entry j into entry i and the control of i into j.
    void swapControls(int i, int j);
    // The cell rectangle of an entry (spans included, padding taken off).
    QRect entryRect(int entry) const;

    // QLayout
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override;

private:
    // Cell edges of one direction: count + 1 positions, rounded from a
    // floating-point running sum so neighbouring cells tile exactly.
    std::vector<int> columnEdges(const QRect& area) const;
    std::vector<int> rowEdges(const QRect& area) const;
    QRect cellRect(const std::vector<int>& columnEdges, const std::vector<int>& rowEdges,
                   int entry) const;
    int rowContentHeight(int row) const;
    // Lays the controls out again at once when the layout already has a place.
    void relayout();

    struct Entry {
        QLayoutItem* item;
        int column, row, columnSpan, rowSpan;
        Qt::Alignment alignment;
    };
    std::vector<double> m_columns;
    std::vector<double> m_rows;
    std::vector<bool> m_rowToContents;
    QMargins m_padding;
    QList<Entry> m_entries;
};

}  // namespace toolkit
