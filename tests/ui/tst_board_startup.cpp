// Start-up of the scoreboard: the controls it builds, what takes clicks, the
// window's size and the serve circles' size, and an unreadable file.
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include "tests/support/BoardHome.h"
#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::hitTest;
using toolkit::TagLabel;

class TestBoardStartup : public QObject {
    Q_OBJECT
private slots:
    void controlsExistWithTheirTexts();
    void onlyTheClickTargetsTakeClicks();
    void windowTakesTheScreen();
    void circlesAreEqualSquaresScaledToTheMarker();
    void firstStartWritesNothing();
    void unreadableFileStopsStartUp();
    void referenceFollowsTheWindow();
};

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
        auto* label = board->findChild<TagLabel*>(QLatin1String(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromUtf8(text));
    }
    for (const char* name :
         {"r",   "G_Main", "g_1", "g_2",      "Light1",   "Light2", "G_btns1",  "g_center",
          "L1",  "L2",     "L3",  "L_center", "g_bottom", "Line1",  "r_score1", "r_score2",
          "A11", "A77",    "B11", "B77",      "A1",       "B7"}) {
        QVERIFY2(board->findChild<QWidget*>(QLatin1String(name)), name);
    }
    QCOMPARE(board->T1->toolTip(), QStringLiteral("暂停"));
    QCOMPARE(board->btn_NextJu->text(), QStringLiteral(">"));
    for (QToolButton* button :
         {board->btn_NextJu, board->btn_reset, board->btn_set, board->btn_swap}) {
        QVERIFY(button->isHidden());
    }
    // The tags that decide who takes the common font colour.
    QCOMPARE(board->s1->tag(), 8);
    QCOMPARE(board->s2->tag(), 108);
    QCOMPARE(board->p2->tag(), 102);
    QCOMPARE(board->T1->tag(), 0);
    // Change of ends relies on the mirror pairs at the head of the list.
    const QWidget* pairs[] = {board->p1, board->p2,  board->j1,  board->j2,    board->s1,
                              board->s2, board->g_1, board->g_2, board->term1, board->term2};
    for (int entry = 0; entry < 10; ++entry) {
        QCOMPARE(board->G_MainLayout->entryControl(entry), pairs[entry]);
    }
    QCOMPARE(board->G_MainLayout->entryControl(16), board->L_center);
}

void TestBoardStartup::onlyTheClickTargetsTakeClicks() {
    BoardHome home;
    auto board = home.makeBoard();
    for (QWidget* control :
         {static_cast<QWidget*>(board->p1), static_cast<QWidget*>(board->p2),
          static_cast<QWidget*>(board->s1), static_cast<QWidget*>(board->s2),
          static_cast<QWidget*>(board->j1), static_cast<QWidget*>(board->j2),
          static_cast<QWidget*>(board->L_center), static_cast<QWidget*>(board->term1),
          static_cast<QWidget*>(board->term2), static_cast<QWidget*>(board->Line1),
          static_cast<QWidget*>(board->lbl_MatchName), static_cast<QWidget*>(board->labelsA[0]),
          static_cast<QWidget*>(board->J11)}) {
        QVERIFY2(!hitTest(control), qPrintable(control->objectName()));
    }
    for (QWidget* control :
         {static_cast<QWidget*>(board->T1), static_cast<QWidget*>(board->T2),
          static_cast<QWidget*>(board->Light1), static_cast<QWidget*>(board->Light2),
          static_cast<QWidget*>(board->DecA), static_cast<QWidget*>(board->DecB),
          static_cast<QWidget*>(board->g_1), static_cast<QWidget*>(board->g_2),
          static_cast<QWidget*>(board->L1), static_cast<QWidget*>(board->L3),
          static_cast<QWidget*>(board->G_Main), static_cast<QWidget*>(board->g_center),
          static_cast<QWidget*>(board->cellsA[0]), static_cast<QWidget*>(board->r_score2)}) {
        QVERIFY2(hitTest(control), qPrintable(control->objectName()));
    }
}

void TestBoardStartup::windowTakesTheScreen() {
    BoardHome home;
    auto board = home.makeBoard();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(board->pos(), QPoint(0, 0));
    QCOMPARE(board->size(), screen);
    QVERIFY(board->windowFlags() & Qt::FramelessWindowHint);
    board->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    QVERIFY(board->windowState() & Qt::WindowFullScreen);
    QCOMPARE(board->size(), screen);
}

void TestBoardStartup::circlesAreEqualSquaresScaledToTheMarker() {
    BoardHome home;
    auto board = home.makeBoard();
    // The marker was laid out on the screen-sized board, not the initial one:
    // its column holds 11.06 % of the width.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    QVERIFY(qAbs(board->T1->width() - screenWidth * 11.06 / 100) <= 3);
    const int side = static_cast<int>(0.75 * board->T1->width());
    QCOMPARE(board->Light1->size(), QSize(side, side));
    QCOMPARE(board->Light2->size(), QSize(side, side));
    // Fixed: the grid centres them instead of stretching them.
    QCOMPARE(board->Light1->minimumSize(), board->Light1->maximumSize());
}

void TestBoardStartup::firstStartWritesNothing() {
    BoardHome home;
    auto board = home.makeBoard();
    QCOMPARE(board->match.cur_Game(), 1);
    QCOMPARE(board->match.GamesInMatch(), 7);
    QCOMPARE(board->match.ServeCounter(), 1);
    QVERIFY(!QFile::exists(home.configPath()));
}

void TestBoardStartup::unreadableFileStopsStartUp() {
    BoardHome home;
    // A folder where the file should be: it exists but cannot be read.
    QVERIFY(QDir(home.documents()).mkdir(QStringLiteral("config.ini")));
    QVERIFY_THROWS_EXCEPTION(config::ConfigReadError, home.makeBoard());
    QCOMPARE(frmmain, nullptr);
}

void TestBoardStartup::referenceFollowsTheWindow() {
    BoardHome home;
    auto board = home.makeBoard();
    QCOMPARE(frmmain, board.get());
    board.reset();
    QCOMPARE(frmmain, nullptr);
}

QTEST_MAIN(TestBoardStartup)
#include "tst_board_startup.moc"
