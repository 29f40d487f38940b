// The settings dialog as a window: created once by its command and kept,
// fixed, modeless and centred, its controls in their cells and found by
// their keys, Tab in the rows' order, and the keyboard handed back to the
// board when it hides.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <numeric>

#include "SettingsFixture.h"
#include "config/IniFile.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/Child.h"
#include "support/ModalAnswer.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

using toolkit::NamedColorComboBox;
using toolkit::NumberBox;

// Checks the settings dialog as a window and the table of rows it is built from. Some tests start
// from open(), which gives them m_dialog directly; those about the command open the board
// themselves and trigger its action, since creating, showing and hiding the dialog is what they
// test. The expected layout and Tab order are written out here instead of being taken from
// Tfrm_set::settings(), so a wrong entry in that table shows up as a difference. Tests that
// measure the screen wait for the window to be exposed before they read its geometry.
class TestSettingsWindow : public QObject, private SettingsFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void commandCreatesDialogOnceAndKeepsIt();
    void windowIsFixedModelessAndCentred();
    void controlsSitInTheirCells();
    void controlsFoundByKey();
    void tabOrderFollowsTheRows();
    void positionsMustEachBeUsedOnce_data();
    void positionsMustEachBeUsedOnce();
    void hidingHandsTheKeyboardBack_data();
    void hidingHandsTheKeyboardBack();
};

// Follows one dialog through Cancel, the command again, OK and the command once more. Before the
// first command the board has no dialog at all.
void TestSettingsWindow::commandCreatesDialogOnceAndKeepsIt() {
    m_board = openBoard();
    QVERIFY(parts::frm_set(m_board) == nullptr);

    parts::Action_set(m_board)->trigger();
    // A QPointer turns null when its object is destroyed, so a dialog deleted and created anew
    // could not pass for the first one, even at the same address.
    QPointer<Tfrm_set> first = parts::frm_set(m_board);
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->parentWidget(), m_board.get());

    // Edits survive hiding; the command shows the same dialog again.
    child<QLineEdit>(first, "name2")->setText("Zed");
    // Cancel hides the dialog without resetting its controls, so the typed name is still there at
    // the next command. Only OK carries it to the board's label.
    first->btn_backClick();
    parts::Action_set(m_board)->trigger();
    QCOMPARE(parts::frm_set(m_board), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(child<QLineEdit>(first, "name2")->text(), QString("Zed"));

    first->btn_okClick();
    QCOMPARE(parts::p2(m_board)->text(), QString("Zed"));
    parts::Action_set(m_board)->trigger();
    QCOMPARE(parts::frm_set(m_board), first.data());
}

// The size is fixed by equal minimum and maximum sizes. The dialog has the board as its parent and
// still has to be a window of its own, without blocking the board.
void TestSettingsWindow::windowIsFixedModelessAndCentred() {
    open();
    QCOMPARE(m_dialog->parentWidget(), m_board.get());
    QVERIFY(m_dialog->isWindow());
    QCOMPARE(m_dialog->windowTitle(), QString("设置"));
    QCOMPARE(m_dialog->windowModality(), Qt::NonModal);
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_dialog->minimumSize(), QSize(698, 480));
    QCOMPARE(m_dialog->maximumSize(), QSize(698, 480));

    m_dialog->show();
    // The position is only meaningful once the window is on screen, so the test waits for that
    // before comparing centres.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QCOMPARE(m_dialog->size(), QSize(698, 480));
    const QPoint screenCentre = m_dialog->screen()->availableGeometry().center();
    const QPoint centre = m_dialog->frameGeometry().center();
    // The allowance of 2 pixels, both axes added together, covers the halves lost when the centre
    // of an even width or height is rounded.
    QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
             qPrintable(QString("centre %1,%2 on screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

// Works out each cell from the column and row weights, then checks that the caption fills its cell
// and that the control sits centred in the cell to its right.
void TestSettingsWindow::controlsSitInTheirCells() {
    open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));

    const std::vector<double> columns{12.59, 14.95, 20.50, 24.52, 12.46, 14.99};
    const std::vector<double> rows{8.85, 8.77, 8.70, 8.61, 8.52, 8.43,
                                   8.32, 8.21, 8.10, 7.97, 7.83, 7.69};
    // Gives a cell's rectangle inside the 698 by 480 dialog. Both edges come from running sums of
    // the weights, so neighbouring cells meet without gaps. Cell (1, 0) starts at 12.59 / 100.01 *
    // 698, rounded to 88, and the next column starts at 192, so it covers x 88 to 191.
    auto cell = [&](int column, int row, int span = 1) {
        auto edge = [](const std::vector<double>& weights, int index, int length) {
            // The column weights add up to 100.01, so they are divided by their real total and not
            // by 100. The start value 0.0 matters: with an int 0, std::accumulate would cut off
            // the fraction at each step.
            const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
            const double before = std::accumulate(weights.begin(), weights.begin() + index, 0.0);
            return int(std::lround(before / total * length));
        };
        const QPoint topLeft(edge(columns, column, 698), edge(rows, row, 480));
        const QPoint end(edge(columns, column + span, 698), edge(rows, row + 1, 480));
        // QRect built from two points includes the second one, so the end, which belongs to the
        // next cell, is moved back by one pixel on each axis.
        return QRect(topLeft, end - QPoint(1, 1));
    };
    // The distance adds both axes, so a corner may be 2 pixels off in one direction or 1 in each.
    auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };

    // The column is the caption's; the control belongs in the next one. That is why the table uses
    // only columns 0, 2 and 4.
    struct Expected {
        int row, column;
        QString caption;
        QWidget* control;
        QSize size;
    };
    const QSize edit(100, 32), color(110, 32);
    const Tfrm_set& d = *m_dialog;
    const Expected expected[] = {
        {0, 0, "赛制", child<QComboBox>(&d, "cbb_mode"), edit},
        {0, 2, "字体色", child<NamedColorComboBox>(&d, "Color_Font"), color},
        {0, 4, "队伍字号", child<NumberBox>(&d, "Size_Term"), edit},
        {1, 0, "首局发球权", child<toolkit::ChoiceGroup>(&d, "rbg_fqq"), {100, 44}},
        {1, 2, "背景色", child<NamedColorComboBox>(&d, "color_back"), color},
        {1, 4, "选手字号", child<NumberBox>(&d, "Size_person"), edit},
        {2, 0, "参赛队1", child<QLineEdit>(&d, "term1"), edit},
        {2, 2, "底部比局底色", child<NamedColorComboBox>(&d, "Color_B_J"), color},
        {2, 4, "比局字号", child<NumberBox>(&d, "Size_BJ"), edit},
        {3, 0, "参赛队2", child<QLineEdit>(&d, "term2"), edit},
        {3, 2, "底部胜方底色", child<NamedColorComboBox>(&d, "Color_win"), color},
        {3, 4, "比分字号", child<NumberBox>(&d, "Size_Score"), edit},
        {4, 0, "选手1", child<QLineEdit>(&d, "name1"), edit},
        {4, 2, "底部隔离条色", child<NamedColorComboBox>(&d, "Color_Line"), color},
        {4, 4, "底部字号", child<NumberBox>(&d, "Size_Bottom"), edit},
        {5, 0, "选手2", child<QLineEdit>(&d, "name2"), edit},
        {5, 2, "比局字体色", child<NamedColorComboBox>(&d, "Color_BJ"), color},
        {5, 4, "行1占比", child<NumberBox>(&d, "percent1"), edit},
        {6, 0, "比赛名称", child<QLineEdit>(&d, "MatchName"), edit},
        {6, 2, "比分字体色", child<NamedColorComboBox>(&d, "Color_Score"), color},
        {6, 4, "行2占比", child<NumberBox>(&d, "percent2"), edit},
        {7, 0, "暂停", child<NumberBox>(&d, "nb_pause"), edit},
        {7, 2, "选手字体色", child<NamedColorComboBox>(&d, "Color_Person"), color},
        {7, 4, "行3占比", child<NumberBox>(&d, "percent3"), edit},
        {8, 0, "局间休息", child<NumberBox>(&d, "nb_rest"), edit},
        {8, 2, "参赛队字体色", child<NamedColorComboBox>(&d, "Color_Term"), color},
        {8, 4, "行4占比", child<NumberBox>(&d, "percent4"), edit},
        {9, 0, "计时字号", child<NumberBox>(&d, "Size_Timer"), edit},
        {9, 2, "发球权", child<NamedColorComboBox>(&d, "Color_fqq"), color},
        {9, 4, "T-字号", child<NumberBox>(&d, "Size_T"), edit},
        {10, 2, "线条色", child<NamedColorComboBox>(&d, "Color_L"), color},
    };
    const QList<QLabel*> labels = m_dialog->findChildren<QLabel*>();
    // The search goes through all levels of children, so a label beyond the one caption per
    // setting would fail here. The captions have to differ from each other, because each is looked
    // up by its text.
    QCOMPARE(labels.size(), int(std::size(expected)));
    for (const Expected& e : expected) {
        const auto caption = std::find_if(labels.begin(), labels.end(),
                                          [&](QLabel* l) { return l->text() == e.caption; });
        QVERIFY2(caption != labels.end(), qPrintable(e.caption));
        const QRect captionCell = cell(e.column, e.row);
        QVERIFY2(near((*caption)->geometry().topLeft(), captionCell.topLeft()) &&
                     near((*caption)->geometry().bottomRight(), captionCell.bottomRight()),
                 qPrintable(e.caption));
        QVERIFY((*caption)->alignment() & Qt::AlignHCenter);

        QCOMPARE(e.control->size(), e.size);
        // Controls keep a fixed size and do not fill their cells, so centres are compared instead
        // of corners. A 100 pixel edit box in the 104 pixel cell (1, 0) leaves about 2 on each
        // side.
        QVERIFY2(near(e.control->geometry().center(), cell(e.column + 1, e.row).center()),
                 qPrintable(e.caption));
    }

    // The button strip takes the whole last row, across all six columns.
    QVERIFY(near(parts::g_btns(m_dialog)->geometry().topLeft(), cell(0, 11, 6).topLeft()));
    QVERIFY(near(parts::g_btns(m_dialog)->geometry().bottomRight(), cell(0, 11, 6).bottomRight()));
    // The strip's columns: 17.07, 18.42, 19.89, 21.46, 23.16 of its width.
    const int stripWidth = parts::g_btns(m_dialog)->width();
    // Turns a share of the strip into pixels. OK stands in the second column and Cancel in the
    // fourth, so Cancel starts after 17.07 + 18.42 + 19.89 = 55.38 percent. In a strip 698 wide,
    // OK starts at 119 and Cancel at 387.
    auto stripX = [&](double percent) { return int(std::lround(percent / 100.0 * stripWidth)); };
    QVERIFY(std::abs(parts::btn_ok(m_dialog)->x() - stripX(17.07)) <= 1);
    // A width depends on two rounded edges and a position on one, hence 2 pixels allowed here and
    // 1 for x.
    QVERIFY(std::abs(parts::btn_ok(m_dialog)->width() - stripX(18.42)) <= 2);
    QVERIFY(std::abs(parts::btn_back(m_dialog)->x() - stripX(17.07 + 18.42 + 19.89)) <= 1);
    QVERIFY(std::abs(parts::btn_back(m_dialog)->width() - stripX(21.46)) <= 2);
    QCOMPARE(parts::btn_ok(m_dialog)->text(), QString("确定"));
    QCOMPARE(parts::btn_back(m_dialog)->text(), QString("取消"));
}

void TestSettingsWindow::controlsFoundByKey() {
    // Each setting's control carries its name, sits right of its caption and
    // is found by its key whatever the key's case, as the file finds keys.
    open();
    // A row added to or removed from the table has to be matched here, as well as in the lists of
    // the cell and Tab tests.
    QCOMPARE(int(Tfrm_set::settings().size()), 31);
    for (const SettingRow& row : Tfrm_set::settings()) {
        QWidget* control = m_dialog->control(row.key->name);
        QVERIFY2(control != nullptr, row.controlName);
        QCOMPARE(control->objectName(), QString::fromLatin1(row.controlName));
        // The upper-case key, such as SIZE_TERM for Size_Term, has to lead to the very same
        // widget.
        QCOMPARE(m_dialog->control(QLatin1String(QString(row.key->name).toUpper().toLatin1())),
                 control);
        // The control found by its name is that same control.
        QCOMPARE(child<QWidget>(m_dialog, row.controlName), control);
    }
    // A key that belongs to no setting gives null, so callers have to check the result.
    QCOMPARE(m_dialog->control(QLatin1String("Pause1")), nullptr);
    QCOMPARE(m_dialog->control(QLatin1String("fqqat1")),
             child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq"));
    // Key and control name may differ in more than one way: fqqat1 belongs to rbg_fqq, and
    // Color_Win to Color_win. Neither can be derived from the other, so the table holds both.
    QCOMPARE(m_dialog->control(QLatin1String("Color_Win")),
             child<NamedColorComboBox>(m_dialog, "Color_win"));
}

void TestSettingsWindow::tabOrderFollowsTheRows() {
    // Tab walks the match length, the first server, the edit boxes top to
    // bottom, the number boxes, then the colour drop-downs.
    open();
    const QStringList expected{
        "cbb_mode",   "rbg_fqq",     "term1",      "term2",       "name1",       "name2",
        "MatchName",  "nb_pause",    "nb_rest",    "Size_Term",   "Size_person", "Size_BJ",
        "Size_Score", "Size_Bottom", "Size_T",     "Size_Timer",  "percent1",    "percent2",
        "percent3",   "percent4",    "color_back", "Color_Font",  "Color_B_J",   "Color_win",
        "Color_fqq",  "Color_Line",  "Color_L",    "Color_Score", "Color_BJ",    "Color_Person",
        "Color_Term",
    };
    // The focus chain also holds widgets Tab does not stop at, such as captions, so only members
    // of this set are recorded.
    QSet<QWidget*> controls;
    for (const SettingRow& row : Tfrm_set::settings()) {
        controls.insert(m_dialog->control(row));
    }
    // The focus chain, as Tab follows it, keeping each setting's control once
    // (a control's inner parts follow it in the chain).
    QStringList chain;
    QWidget* start = child<QWidget>(m_dialog, "cbb_mode");
    QWidget* at = start;
    // The chain is a ring, so the walk ends when it is back at the start. The test comes after the
    // step because at equals start at the beginning. A control missing from the ring leaves the
    // list short, and the comparison then fails.
    do {
        if (controls.contains(at) && !chain.contains(at->objectName())) {
            chain.append(at->objectName());
        }
        at = at->nextInFocusChain();
    } while (at != start && chain.size() < expected.size());
    QCOMPARE(chain, expected);
}

// Positions must be exactly 1 to the number of rows. With 2, 3, 1 for a, b, c the order is c, a,
// b. With any bad position the expected result is an empty list, not a partial order.
void TestSettingsWindow::positionsMustEachBeUsedOnce_data() {
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("ordered");

    QTest::newRow("each of 1 to 3 once, in any order")
        << QList<int>{2, 3, 1} << QStringList{"c", "a", "b"};
    QTest::newRow("a position used twice") << QList<int>{1, 2, 2} << QStringList{};
    QTest::newRow("position 0") << QList<int>{0, 1, 2} << QStringList{};
    QTest::newRow("a position beyond the rows") << QList<int>{1, 2, 4} << QStringList{};
    QTest::newRow("negative position") << QList<int>{-1, 1, 2} << QStringList{};
}

// Builds three rows that differ in name, row number and tabPosition. All share readPosition 1,
// which does no harm, because inPositionOrder() is asked to sort by the tabPosition member only.
void TestSettingsWindow::positionsMustEachBeUsedOnce() {
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, ordered);
    std::vector<SettingRow> rows;
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        // Designated initialisers have to follow the order in which SettingRow declares its
        // members, so reordering the struct means reordering these too.
        rows.push_back({.key = &config::keys::Name1,
                        .kind = ControlKind::Edit,
                        .controlName = names[i],
                        .caption = "",
                        .row = i,
                        .column = 0,
                        .tabPosition = positions[i],
                        .readPosition = 1});
    }
    QStringList result;
    // An empty result skips the loop body and leaves the list empty, which is what the rows with
    // bad positions expect.
    for (const SettingRow* row : inPositionOrder(rows, &SettingRow::tabPosition)) {
        result.append(row->controlName);
    }
    QCOMPARE(result, ordered);
}

void TestSettingsWindow::hidingHandsTheKeyboardBack_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Cancel") << 1;
    QTest::newRow("title bar close") << 2;
}

void TestSettingsWindow::hidingHandsTheKeyboardBack() {
    // The board's shortcuts work only while it is active; nothing but the
    // program hands the keyboard back when no window manager runs.
    QFETCH(int, way);
    m_board = openBoard();
    m_board->show();
    parts::Action_set(m_board)->trigger();
    Tfrm_set* dialog = parts::frm_set(m_board);
    // Activation arrives through the event loop, so the check is retried. The dialog must be seen
    // active first; otherwise the last check could pass on the board's activation from before the
    // dialog opened.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    // The number comes from the data rows: 0 for OK, 1 for Cancel, and 2 for closing from the
    // title bar, which falls to the default.
    switch (way) {
        case 0:
            dialog->btn_okClick();
            break;
        case 1:
            dialog->btn_backClick();
            break;
        default:
            dialog->close();
            break;
    }
    // Hiding takes effect at once and is checked directly, while the return of the keyboard needs
    // another wait.
    QVERIFY(dialog->isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), m_board.get());
}

// Supplies main() with a QApplication. The test class has Q_OBJECT inside a .cpp file, so the
// generated moc file has to be included after it.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
