/*
 * Checks how a grid layout divides its host's width and height by weight, and where it places the
 * controls in the cells. Most tests add controls, resize the host and call setGeometry themselves,
 * which places everything without showing a window; two show the host so that Qt's own layout run
 * is covered. The expected sizes follow from rounding the running edges of the cells rather than
 * each size, so neighbours touch and the sizes add up to the full length. Changes of weight and
 * swaps of controls are checked without another setGeometry call.
 */
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "ui/toolkit/widgets/PercentGridLayout.h"

using toolkit::PercentGridLayout;

using Sizes = std::vector<int>;
using Weights = std::vector<double>;
// QFETCH and addColumn carry their values in QVariant, which needs both vector types registered.
Q_DECLARE_METATYPE(Sizes)
Q_DECLARE_METATYPE(Weights)

// A host widget of a given size with an N x 1 (or 1 x N) grid, one plain
// control per cell.
struct Strip {
    // The host stands before the grid because members are initialised in this order and the grid's
    // constructor receives the host's address.
    QWidget host;
    PercentGridLayout* grid;
    std::vector<QWidget*> cells;

    // With columns true the cells form one row, otherwise one column. No weights are set here, so
    // the cells start with equal shares.
    Strip(int cellCount, bool columns, QSize size)
        : grid(new PercentGridLayout(columns ? 1 : cellCount, columns ? cellCount : 1, &host)) {
        for (int i = 0; i < cellCount; ++i) {
            cells.push_back(new QWidget);
            grid->addControl(cells.back(), columns ? 0 : i, columns ? i : 0);
        }
        host.resize(size);
        // Called by hand because the host is not shown and no layout run would come by itself.
        grid->setGeometry(host.rect());
    }
};

class TestPercentGrid : public QObject {
    Q_OBJECT
private slots:
    void weightsShareTheSpace_data();
    void weightsShareTheSpace();
    void boardRowsGiveThePointsRowItsShare();
    void rowSizedToContentsTakesItsHint();
    void spansPaddingAndMargins_data();
    void spansPaddingAndMargins();
    void fixedSizeControlKeepsItsSize_data();
    void fixedSizeControlKeepsItsSize();
    void hiddenControlIsPlacedToo();
    void nestedGridIsSqueezedByZeroRow();
    void weightChangeTakesEffectAtOnce();
    void swapControlsExchangesCells();
};

void TestPercentGrid::weightsShareTheSpace_data() {
    QTest::addColumn<Weights>("weights");
    QTest::addColumn<int>("length");
    QTest::addColumn<Sizes>("expected");

    QTest::newRow("sum of 4 shares 1:3") << Weights{1, 3} << 400 << Sizes{100, 300};
    QTest::newRow("sum above 100 shares by ratio")
        << Weights{100, 50, 50} << 400 << Sizes{200, 100, 100};
    // A sum of zero gives no ratio to share by, so each cell gets 400 / 4 = 100.
    QTest::newRow("all zero share equally")
        << Weights{0, 0, 0, 0} << 400 << Sizes{100, 100, 100, 100};
    QTest::newRow("zero weight squeezes its cell to nothing")
        << Weights{50, 0, 50} << 400 << Sizes{200, 0, 200};
    // Counted as 0, the negative weight leaves a sum of 40, so the others get 10/40 and 30/40 of
    // 400. Added as it stands it would make the sum 20 and the shares too large.
    QTest::newRow("negative weight counts as zero")
        << Weights{-20, 10, 30} << 400 << Sizes{0, 100, 300};
    // The edges 33.3, 66.7 and 100 round to 33, 67 and 100, which gives 33, 34 and 33. Rounding
    // each size to 33 would leave one pixel over.
    QTest::newRow("thirds round without gap or overlap")
        << Weights{1, 1, 1} << 100 << Sizes{33, 34, 33};
    // The edges 0.03, 0.06 and 0.09 all round to 0, so the last cell runs from 0 to 10.
    QTest::newRow("tiny weights round to fill the length")
        << Weights{0.3, 0.3, 0.3, 99.1} << 10 << Sizes{0, 0, 0, 10};
}

void TestPercentGrid::weightsShareTheSpace() {
    QFETCH(Weights, weights);
    QFETCH(int, length);
    QFETCH(Sizes, expected);

    // Columns and rows share the same way.
    for (bool columns : {true, false}) {
        const int count = static_cast<int>(weights.size());
        Strip strip(count, columns, columns ? QSize(length, 50) : QSize(50, length));
        // The strip was already laid out in its constructor, so the setter itself has to place the
        // cells again.
        if (columns)
            strip.grid->setColumnWeights(weights);
        else
            strip.grid->setRowWeights(weights);

        Sizes sizes;
        int edge = 0;
        for (QWidget* cell : strip.cells) {
            const QRect g = cell->geometry();
            QCOMPARE(columns ? g.x() : g.y(), edge);  // starts where the previous one ended
            QCOMPARE(columns ? g.height() : g.width(), 50);
            sizes.push_back(columns ? g.width() : g.height());
            edge += sizes.back();
        }
        QCOMPARE(sizes, expected);
    }
}

// The board's default row proportions: the sum is about 101.6, not 100,
// and the three empty rows sized to contents take nothing.
void TestPercentGrid::boardRowsGiveThePointsRowItsShare() {
    QWidget host;
    auto* grid = new PercentGridLayout(10, 7, &host);
    // Rows 7 to 9 carry weights that would take space if they were shared.
    grid->setRowWeights({15, 0.5, 15, 0.5, 55, 0.6, 15, 33, 33, 33});
    for (int row = 7; row < 10; ++row)
        grid->setRowSizedToContents(row, true);
    std::vector<QWidget*> rows;
    for (int row = 0; row < 7; ++row) {
        rows.push_back(new QWidget);
        grid->addControl(rows.back(), row, 0, 1, 7);
    }
    host.resize(674, 1000);
    grid->setGeometry(host.rect());

    const double share = rows[4]->height() / 1000.0;
    QVERIFY2(share > 0.535 && share < 0.545, qPrintable(QString::number(share)));
    // The weights before row 4 add up to 31, so it runs from 31/101.6 to 86/101.6 of 1000, rounded
    // 305 to 846, which is 541. If rows 7 to 9 shared too, the sum would be 200.6 and the row only
    // about 274 high.
    QCOMPARE(rows[4]->height(), qRound(1000 * 55 / 101.6));
    // The edges 147.6 and 152.6 round to 148 and 153, hence 5.
    QCOMPARE(rows[1]->height(), 5);
    QCOMPARE(rows[6]->geometry().bottom() + 1, 1000);  // the empty rows took nothing
}

void TestPercentGrid::rowSizedToContentsTakesItsHint() {
    QWidget host;
    auto* grid = new PercentGridLayout(3, 1, &host);
    grid->setRowWeights({1, 0, 3});
    grid->setRowSizedToContents(1, true);
    // QMargins takes left, top, right, bottom: each cell loses 2 px above and 3 px below its
    // control.
    grid->setCellPadding(QMargins(0, 2, 0, 3));
    auto* label = new QLabel("Text");
    label->setMinimumHeight(40);  // the hint is at least 40
    auto* top = new QWidget;
    auto* bottom = new QWidget;
    grid->addControl(top, 0, 0);
    grid->addControl(label, 1, 0);
    grid->addControl(bottom, 2, 0);
    // With a hint of exactly 40 the middle row takes 45, and the 400 left split into 100 and 300.
    host.resize(100, 445);
    grid->setGeometry(host.rect());

    // The row must hold the hint plus both paddings, otherwise the label would end up 5 px lower
    // than it asks for.
    const int rowHeight = label->sizeHint().height() + 5;
    QVERIFY(label->sizeHint().height() >= 40);
    QCOMPARE(label->height(), rowHeight - 5);
    // Between the two controls lie the 3 px below the upper one and the 2 px above the lower one.
    // QRect::bottom() is the last row inside, hence the + 1.
    QCOMPARE(label->y(), top->geometry().bottom() + 1 + 3 + 2);
    // The weighted rows share what is left, 1:3.
    QCOMPARE(top->height() + 5, qRound((445 - rowHeight) / 4.0));
    QCOMPARE(bottom->geometry().bottom() + 1 + 3, 445);
}

void TestPercentGrid::spansPaddingAndMargins_data() {
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QMargins>("padding");
    QTest::addColumn<QRect>("spanning");  // column, row, column span, row span
    QTest::addColumn<QRect>("expected");

    // A 4 x 4 grid of 100 x 100 cells in a 400 x 400 host.
    QTest::newRow("one cell") << QMargins() << QMargins() << QRect(1, 2, 1, 1)
                              << QRect(100, 200, 100, 100);
    QTest::newRow("span of three columns and two rows")
        << QMargins() << QMargins() << QRect(1, 1, 3, 2) << QRect(100, 100, 300, 200);
    // Two cells make 200 x 100; taking off 1 + 3 and 2 + 4 leaves 196 x 94. The border between the
    // spanned cells costs nothing.
    QTest::newRow("padding is taken off the spanned cell once")
        << QMargins() << QMargins(1, 2, 3, 4) << QRect(0, 0, 2, 1) << QRect(1, 2, 196, 94);
    // From column 2 and row 3 only two columns and one row remain, so 5 x 5 becomes 200 x 100.
    QTest::newRow("span beyond the grid stops at its edge")
        << QMargins() << QMargins() << QRect(2, 3, 5, 5) << QRect(200, 300, 200, 100);
    // The margins leave 360 x 360 starting at (20, 40), so a cell is 90 wide and column 1 begins
    // at 20 + 90 = 110.
    QTest::newRow("layout margins shrink the shared space")
        << QMargins(20, 40, 20, 0) << QMargins() << QRect(1, 0, 1, 1) << QRect(110, 40, 90, 90);
}

void TestPercentGrid::spansPaddingAndMargins() {
    QFETCH(QMargins, margins);
    QFETCH(QMargins, padding);
    QFETCH(QRect, spanning);
    QFETCH(QRect, expected);

    QWidget host;
    auto* grid = new PercentGridLayout(4, 4, &host);
    grid->setContentsMargins(margins);
    grid->setCellPadding(padding);
    auto* control = new QWidget;
    // addControl takes the row before the column, so y and height go first. It returns the entry's
    // number, which entryRect expects below.
    const int entry =
        grid->addControl(control, spanning.y(), spanning.x(), spanning.height(), spanning.width());
    host.resize(400, 400);
    grid->setGeometry(host.rect());

    QCOMPARE(control->geometry(), expected);
    QCOMPARE(grid->entryRect(entry), expected);
}

void TestPercentGrid::fixedSizeControlKeepsItsSize_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPoint>("expected");

    // A 48 x 48 control in the cell (200, 0, 200, 100).
    QTest::newRow("centred by default") << int(Qt::AlignCenter) << QPoint(276, 26);
    QTest::newRow("bottom centre") << int(Qt::AlignHCenter | Qt::AlignBottom) << QPoint(276, 52);
    QTest::newRow("top left") << int(Qt::AlignLeft | Qt::AlignTop) << QPoint(200, 0);
}

void TestPercentGrid::fixedSizeControlKeepsItsSize() {
    QFETCH(int, alignment);
    QFETCH(QPoint, expected);

    QWidget host;
    auto* grid = new PercentGridLayout(1, 2, &host);
    auto* button = new QWidget;
    button->setFixedSize(48, 48);
    grid->addControl(button, 0, 1, 1, 1, Qt::Alignment(alignment));
    host.resize(400, 100);
    grid->setGeometry(host.rect());

    QCOMPARE(button->geometry(), QRect(expected, QSize(48, 48)));
}

void TestPercentGrid::hiddenControlIsPlacedToo() {
    QWidget host;
    auto* grid = new PercentGridLayout(1, 2, &host);
    auto* hidden = new QWidget;
    grid->addControl(new QWidget, 0, 0);
    grid->addControl(hidden, 0, 1);
    // Qt's own layouts leave out a widget hidden like this. Here it must still get its cell's
    // rectangle, and its neighbour must not grow into it.
    hidden->hide();
    host.resize(400, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QCOMPARE(hidden->geometry(), QRect(200, 0, 200, 100));
}

// A nested grid must not hold its own minimum size against a row of 0.
void TestPercentGrid::nestedGridIsSqueezedByZeroRow() {
    QWidget host;
    auto* grid = new PercentGridLayout(2, 1, &host);
    // The panel is both a control of the outer grid and the host of the inner one, so the inner
    // grid's size demands can reach the outer grid through it.
    auto* panel = new QWidget;
    auto* inner = new PercentGridLayout(3, 1, panel);
    for (int row = 0; row < 3; ++row)
        inner->addControl(new QLabel("T"), row, 0);
    grid->addControl(new QWidget, 0, 0);
    grid->addControl(panel, 1, 0);
    grid->setRowWeights({100, 0});
    host.resize(200, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Layout requests posted while the window opened run here, so a late one that pushed the panel
    // open again would be caught.
    QCoreApplication::processEvents();

    QCOMPARE(panel->height(), 0);
    // The labels have size hints of their own, yet the zero height has to pass down to them as
    // well.
    for (int entry = 0; entry < 3; ++entry)
        QCOMPARE(inner->entryControl(entry)->height(), 0);
}

void TestPercentGrid::weightChangeTakesEffectAtOnce() {
    Strip strip(3, false, QSize(100, 300));
    // Two equal weights remain for 300 px, so each row gets 150 and row 1 starts at 150. No
    // setGeometry follows, so the setter must place the cells itself.
    strip.grid->setRowWeight(2, 0);
    QCOMPARE(strip.cells[2]->height(), 0);
    QCOMPARE(strip.cells[1]->geometry(), QRect(0, 150, 100, 150));
    QCOMPARE(strip.grid->rowWeight(2), 0.0);

    // Of a sum of 4 the last row gets 2, which is 150 of 300 px, and so comes back from zero
    // height.
    strip.grid->setRowWeights({1, 1, 2});
    QCOMPARE(strip.cells[2]->geometry(), QRect(0, 150, 100, 150));
    QCOMPARE(strip.grid->rowWeight(2), 2.0);
}

void TestPercentGrid::swapControlsExchangesCells() {
    QWidget host;
    auto* grid = new PercentGridLayout(1, 7, &host);
    auto* left = new QLabel("A");
    auto* right = new QLabel("B");
    auto* button = new QWidget;
    button->setFixedSize(10, 10);
    // Entries are numbered in the order they are added: left 0, right 1, button 2. Columns are 100
    // px wide, so left covers 0 to 200 and right 500 to 700.
    grid->addControl(left, 0, 0, 1, 2);
    grid->addControl(right, 0, 5, 1, 2);
    grid->addControl(button, 0, 3);
    host.resize(700, 100);
    grid->setGeometry(host.rect());
    const QRect leftCell = left->geometry();
    const QRect rightCell = right->geometry();

    // The arguments are entry numbers, not columns. An entry keeps its cells and span while the
    // control in it changes, so afterwards entry 0 still covers columns 0 and 1 but holds right.
    grid->swapControls(0, 1);
    QCOMPARE(grid->entryControl(0), right);
    QCOMPARE(grid->entryControl(1), left);
    QCOMPARE(left->geometry(), rightCell);
    QCOMPARE(right->geometry(), leftCell);

    // A fixed-size control keeps its size in its new cell.
    grid->swapControls(0, 2);
    // Entry 0 is 200 x 100, so the button is centred at (200 - 10) / 2 = 95 and (100 - 10) / 2 =
    // 45. The label takes over the single cell of column 3, which starts at 300.
    QCOMPARE(button->geometry(), QRect(95, 45, 10, 10));
    QCOMPARE(right->geometry(), QRect(300, 0, 100, 100));

    // The swaps are undone in reverse order, and the second call names its entries the other way
    // round, which must make no difference.
    grid->swapControls(0, 2);
    grid->swapControls(1, 0);
    QCOMPARE(left->geometry(), leftCell);
    QCOMPARE(right->geometry(), rightCell);
    QCOMPARE(grid->entryControl(0), left);
}

QTEST_MAIN(TestPercentGrid)
#include "tst_percentgrid.moc"
