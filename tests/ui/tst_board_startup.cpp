// Start-up of the scoreboard: the controls it builds, what takes clicks, the
// window's size and the serve circles' size.
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::hitTest;
using toolkit::TagLabel;

// Builds the scoreboard with no configuration file and checks the state it starts in: its named
// controls, their tags and order in the grid, which of them accept clicks, the window and circle
// sizes, and the global reference to the board. Every test makes its own BoardHome and board, so
// none depends on another having run. The home is declared first and therefore outlives the board
// that uses it. Only the window test shows the board; the others inspect it as makeBoard() returns
// it.
class TestBoardStartup : public QObject {
    Q_OBJECT
private slots:
    void controlsExistWithTheirTexts();
    void onlyTheClickTargetsTakeClicks();
    void windowTakesTheScreen();
    void circlesAreEqualSquaresScaledToTheMarker();
    void firstStartWritesNothing();
    void referenceFollowsTheWindow();
};

// Controls are looked up by object name, which is case-sensitive: j_3 and J_4 really do differ in
// their first letter. Renaming a control breaks this test even when the board looks the same.
void TestBoardStartup::controlsExistWithTheirTexts() {
    BoardHome home;
    auto board = home.makeBoard();
    const std::pair<const char*, const char*> texts[] = {
        {"term1", "参赛队1"}, {"term2", "参赛队2"}, {"p1", "选手1"}, {"p2", "选手2"},
        {"s1", "0"},          {"s2", "0"},          {"j1", "0"},     {"j2", "0"},
        {"T1", "T"},          {"T2", "T"},          {"DecA", "-"},   {"DecB", "-"},
        {"j_1", "1"},         {"j_2", "2"},         {"j_3", "3"},    {"J_4", "4"},
        {"j_5", "5"},         {"J_6", "6"},         {"J_7", "7"},    {"P11", "选手1"},
        {"P22", "选手2"},     {"J11", "0"},         {"j22", "0"},    {"lbl_MatchName", "比赛名称"},
    };
    for (const auto& [name, text] : texts) {
        // findChild() gives null both for a missing name and for a control of another class.
        // QVERIFY2 then prints the name and leaves the test before the pointer is used.
        auto* label = board->findChild<TagLabel*>(QLatin1String(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromUtf8(text));
    }
    // These are of several classes, so the search asks only for a QWidget and proves that the name
    // exists.
    for (const char* name :
         {"r",   "G_Main", "g_1", "g_2",      "Light1",   "Light2", "G_btns1",  "g_center",
          "L1",  "L2",     "L3",  "L_center", "g_bottom", "Line1",  "r_score1", "r_score2",
          "A11", "A77",    "B11", "B77",      "A1",       "B7"}) {
        QVERIFY2(board->findChild<QWidget*>(QLatin1String(name)), name);
    }
    QCOMPARE(parts::T1(board)->toolTip(), QStringLiteral("暂停"));
    QCOMPARE(parts::btn_NextJu(board)->text(), QStringLiteral(">"));
    for (QToolButton* button : {parts::btn_NextJu(board), parts::btn_reset(board),
                                parts::btn_set(board), parts::btn_swap(board)}) {
        // The buttons must exist but stay hidden by their own flag, not merely because the board
        // has not been shown.
        QVERIFY(button->isHidden());
    }
    // The tags that decide who takes the common font colour.
    QCOMPARE(parts::s1(board)->tag(), 8);
    // Any tag other than 0 keeps a label out of the common font colour; T1 with tag 0 takes it.
    QCOMPARE(parts::s2(board)->tag(), 108);
    QCOMPARE(parts::p2(board)->tag(), 102);
    QCOMPARE(parts::T1(board)->tag(), 0);
    // Change of ends relies on the mirror pairs at the head of the list.
    const QWidget* pairs[] = {parts::p1(board),   parts::p2(board),  parts::j1(board),
                              parts::j2(board),   parts::s1(board),  parts::s2(board),
                              parts::g_1(board),  parts::g_2(board), parts::term1(board),
                              parts::term2(board)};
    // Entries 0 to 9 are five pairs, side 1 at the even index and side 2 right after it: s1 is
    // entry 4 and s2 is entry 5. Adding a control to the grid ahead of them would shift every
    // pair.
    for (int entry = 0; entry < 10; ++entry) {
        QCOMPARE(parts::G_MainLayout(board)->entryControl(entry), pairs[entry]);
    }
    QCOMPARE(parts::G_MainLayout(board)->entryControl(16), parts::L_center(board));
}

// Checks both directions: the first list must ignore clicks and the second must accept them.
// Similar controls can differ, so L_center is in the first list while L1 and L3 are in the second.
void TestBoardStartup::onlyTheClickTargetsTakeClicks() {
    BoardHome home;
    auto board = home.makeBoard();
    // The casts give the braced list a single element type; with mixed label and shape pointers
    // the loop would not compile.
    for (QWidget* control :
         {static_cast<QWidget*>(parts::p1(board)), static_cast<QWidget*>(parts::p2(board)),
          static_cast<QWidget*>(parts::s1(board)), static_cast<QWidget*>(parts::s2(board)),
          static_cast<QWidget*>(parts::j1(board)), static_cast<QWidget*>(parts::j2(board)),
          static_cast<QWidget*>(parts::L_center(board)), static_cast<QWidget*>(parts::term1(board)),
          static_cast<QWidget*>(parts::term2(board)), static_cast<QWidget*>(parts::Line1(board)),
          static_cast<QWidget*>(parts::lbl_MatchName(board)),
          static_cast<QWidget*>(parts::labelsA(board)[0]),
          static_cast<QWidget*>(parts::J11(board))}) {
        QVERIFY2(!hitTest(control), qPrintable(control->objectName()));
    }
    for (QWidget* control :
         {static_cast<QWidget*>(parts::T1(board)), static_cast<QWidget*>(parts::T2(board)),
          static_cast<QWidget*>(parts::Light1(board)), static_cast<QWidget*>(parts::Light2(board)),
          static_cast<QWidget*>(parts::DecA(board)), static_cast<QWidget*>(parts::DecB(board)),
          static_cast<QWidget*>(parts::g_1(board)), static_cast<QWidget*>(parts::g_2(board)),
          static_cast<QWidget*>(parts::L1(board)), static_cast<QWidget*>(parts::L3(board)),
          static_cast<QWidget*>(parts::G_Main(board)),
          static_cast<QWidget*>(parts::g_center(board)),
          static_cast<QWidget*>(parts::cellsA(board)[0]),
          static_cast<QWidget*>(parts::r_score2(board))}) {
        QVERIFY2(hitTest(control), qPrintable(control->objectName()));
    }
}

// The size is compared before and after show(), so the board must already fill the screen when it
// is built and not only once the window system makes it full screen.
void TestBoardStartup::windowTakesTheScreen() {
    BoardHome home;
    auto board = home.makeBoard();
    // geometry() is the whole screen, including any area a taskbar reserves, which
    // availableGeometry() would leave out.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(board->pos(), QPoint(0, 0));
    QCOMPARE(board->size(), screen);
    QVERIFY(board->windowFlags() & Qt::FramelessWindowHint);
    board->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    // Tested as a bit because the state can hold other flags at the same time, such as the one for
    // the active window.
    QVERIFY(board->windowState() & Qt::WindowFullScreen);
    QCOMPARE(board->size(), screen);
}

void TestBoardStartup::circlesAreEqualSquaresScaledToTheMarker() {
    BoardHome home;
    auto board = home.makeBoard();
    // The marker was laid out on the screen-sized board, not the initial one:
    // its column holds 11.06 % of the width.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // On a screen 1920 pixels wide the column is 212.35 pixels; the 3 pixels of tolerance absorb
    // rounding to whole pixels.
    QVERIFY(qAbs(parts::T1(board)->width() - screenWidth * 11.06 / 100) <= 3);
    // The cast cuts off the fraction: a marker 213 pixels wide gives 159.75 and so a side of 159.
    // The expected value must be truncated in the same way, since the sizes are compared exactly.
    const int side = static_cast<int>(0.75 * parts::T1(board)->width());
    QCOMPARE(parts::Light1(board)->size(), QSize(side, side));
    QCOMPARE(parts::Light2(board)->size(), QSize(side, side));
    // Fixed: the grid centres them instead of stretching them.
    QCOMPARE(parts::Light1(board)->minimumSize(), parts::Light1(board)->maximumSize());
}

// The defaults live in memory only. The file must still be absent after start-up, while the board
// is open.
void TestBoardStartup::firstStartWritesNothing() {
    BoardHome home;
    auto board = home.makeBoard();
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 1);
    QCOMPARE(BoardProbe::match(*board).GamesInMatch(), 7);
    QCOMPARE(BoardProbe::match(*board).ServeCounter(), 1);
    QVERIFY(!QFile::exists(home.configPath()));
}

// The global frmmain points at the board without owning it, and it must be null again once the
// board is destroyed. Code that reaches the board through it depends on that to avoid a dangling
// pointer.
void TestBoardStartup::referenceFollowsTheWindow() {
    BoardHome home;
    auto board = home.makeBoard();
    QCOMPARE(frmmain, board.get());
    board.reset();
    QCOMPARE(frmmain, nullptr);
}

// The application object is created here before any test runs; without it there would be no
// primary screen to measure.
QTEST_MAIN(TestBoardStartup)
#include "tst_board_startup.moc"
