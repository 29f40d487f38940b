// The board's hand-offs to the match engine: points, serve, next game,
// reset, the progress kept in the file, and a file that cannot be written.
#include <QAction>

#include "support/BoardDriver.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/ModalAnswer.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

namespace {

using drive::play;

// A game of 11-0 for the side, then next game.
void winGame(Tfrmmain& board, char side) {
    const QByteArray points(11, side);
    play(board, points.constData());
    parts::Action_NextJu(board)->trigger();
}

}  // namespace

class TestBoardMatch : public QObject {
    Q_OBJECT
private slots:
    void pointRedrawsOnlyItsSide();
    void removingNeverLockedAndNeverMovesServe();
    void clickTargetsActForTheirSide();
    void nextGameStoresFlushesAndOpensRest();
    void nextGameRefusedUntilDecided();
    void decidedMatchOpensNoRest();
    void resetClearsAndWritesTwice();
    void restartResumesGameAtZero();
    void failedFlushKeepsEverythingInMemory();
    void failedNextGameShowsNewGameBehindTheBox();
    void failedResetStopsAfterItsRedraw();
};

void TestBoardMatch::pointRedrawsOnlyItsSide() {
    BoardHome home;
    auto board = home.makeBoard();
    parts::s2(board)->setText(QStringLiteral("untouched"));
    play(*board, "A");
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::s2(board)->text(), QStringLiteral("untouched"));
    // Serve passes after the second point of the game.
    QVERIFY(!parts::Light1(board)->isHidden());
    play(*board, "B");
    QCOMPARE(parts::s2(board)->text(), QStringLiteral("1"));
    QVERIFY(parts::Light1(board)->isHidden());
    QVERIFY(!parts::Light2(board)->isHidden());
    // The games won and the strip wait for next game.
    play(*board, "AAAAAAAAAA");
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("11"));
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("0"));
    // Decided: a further point changes nothing.
    play(*board, "B");
    QCOMPARE(parts::s2(board)->text(), QStringLiteral("1"));
    QVERIFY(!QFile::exists(home.configPath()));
}

void TestBoardMatch::removingNeverLockedAndNeverMovesServe() {
    BoardHome home;
    auto board = home.makeBoard();
    parts::Act_A_dec(board)->trigger();
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("0"));
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);
    play(*board, "AAAAAAAAAAA");  // 11-0 locks
    const bool light1 = !parts::Light1(board)->isHidden();
    parts::Act_A_dec(board)->trigger();
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("10"));
    QCOMPARE(!parts::Light1(board)->isHidden(), light1);
    parts::Act_B_dec(board)->trigger();
    QCOMPARE(parts::s2(board)->text(), QStringLiteral("0"));
}

void TestBoardMatch::clickTargetsActForTheirSide() {
    BoardHome home;
    auto board = home.makeBoard();
    board->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    play(*board, "AB");  // 1-1, B serves
    QTest::mouseClick(parts::DecB(board), Qt::LeftButton);
    QCOMPARE(parts::s2(board)->text(), QStringLiteral("0"));
    QTest::mouseClick(parts::DecA(board), Qt::LeftButton);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("0"));
    QTest::mouseClick(parts::Light2(board), Qt::LeftButton);
    QVERIFY(!parts::Light1(board)->isHidden());
    QVERIFY(parts::Light2(board)->isHidden());
    // A click on the points reaches the grid beneath and changes nothing.
    QTest::mouseClick(parts::s1(board), Qt::LeftButton);
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);
}

void TestBoardMatch::nextGameStoresFlushesAndOpensRest() {
    BoardHome home;
    auto board = home.makeBoard();
    play(*board, "BBBBBBBAAAAAAAAAAA");  // 11-7 for A after 0-7
    parts::Action_NextJu(board)->trigger();

    QCOMPARE(BoardProbe::match(*board).cur_Game(), 2);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("0"));
    QCOMPARE(parts::s2(board)->text(), QStringLiteral("0"));
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::J11(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::labelsA(board)[0]->text(), QStringLiteral("11"));
    QCOMPARE(parts::labelsB(board)[0]->text(), QStringLiteral("7"));
    QVERIFY(!parts::cellsA(board)[0]->isHidden());
    QVERIFY(parts::cellsA(board)[1]->isHidden());
    // Game 2 opens with side B's serve and a fresh rotation.
    QVERIFY(parts::Light1(board)->isHidden());
    QVERIFY(!parts::Light2(board)->isHidden());
    QCOMPARE(BoardProbe::match(*board).ServeCounter(), 1);

    const auto entries = home.readEntries();
    QCOMPARE(keysOf(entries), matchKeys());
    QCOMPARE(home.value(QStringLiteral("cur_Game")), QStringLiteral("2"));
    QCOMPARE(home.value(QStringLiteral("Score1")), QStringLiteral("0"));
    QCOMPARE(home.value(QStringLiteral("Score_Game1A")), QStringLiteral("11"));
    QCOMPARE(home.value(QStringLiteral("Score_Game1B")), QStringLiteral("7"));
    QCOMPARE(home.value(QStringLiteral("Score_Game7B")), QStringLiteral("0"));

    // The rest countdown opened in mode 3, and the command's tag is back.
    QVERIFY(parts::frm_timer(board) != nullptr);
    QCOMPARE(parts::lbl_rest(parts::frm_timer(board))->text(), QStringLiteral("R"));
    QCOMPARE(actionTag(parts::Action_rest(board)), 0);
}

void TestBoardMatch::nextGameRefusedUntilDecided() {
    BoardHome home;
    auto board = home.makeBoard();
    play(*board, "AAAAAAAAAABBBBBBBBBBA");  // 11-10
    parts::Action_NextJu(board)->trigger();
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 1);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("11"));
    QVERIFY(!QFile::exists(home.configPath()));
    QCOMPARE(parts::frm_timer(board), nullptr);
}

void TestBoardMatch::decidedMatchOpensNoRest() {
    BoardHome home;
    home.writeConfig({QStringLiteral("mode=0")});
    auto board = home.makeBoard();
    winGame(*board, 'A');
    parts::frm_timer(board)->hide();
    winGame(*board, 'A');
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 3);
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("2"));
    QVERIFY(!parts::Timer1(parts::frm_timer(board))->isActive());
    QVERIFY(parts::frm_timer(board)->isHidden());
    // The match is over: no points until a reset or a longer match.
    play(*board, "A");
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("0"));
}

void TestBoardMatch::resetClearsAndWritesTwice() {
    BoardHome home;
    home.writeConfig(
        {QStringLiteral("Pause1=1"), QStringLiteral("Pause2=1"), QStringLiteral("FQQat1=0")});
    auto board = home.makeBoard();
    QVERIFY(parts::T1(board)->isHidden());
    parts::Action_pause1(board)->setEnabled(false);
    parts::Action_pause2(board)->setEnabled(false);
    winGame(*board, 'B');
    play(*board, "AAA");

    BoardProbe::resetMatch(*board);
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 1);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("0"));
    QCOMPARE(parts::j2(board)->text(), QStringLiteral("0"));
    for (int g = 0; g < 7; ++g) {
        QVERIFY(parts::labelsA(board)[g]->text().isEmpty());
        QVERIFY(parts::labelsB(board)[g]->text().isEmpty());
        QVERIFY(parts::cellsA(board)[g]->isHidden());
    }
    // Side B serves first in game 1 with this setting.
    QVERIFY(parts::Light1(board)->isHidden());
    QVERIFY(!parts::Light2(board)->isHidden());
    QVERIFY(!parts::T1(board)->isHidden());
    QVERIFY(!parts::T2(board)->isHidden());
    QVERIFY(parts::Action_pause1(board)->isEnabled());
    QVERIFY(parts::Action_pause2(board)->isEnabled());
    QCOMPARE(home.value(QStringLiteral("Pause1")), QStringLiteral("0"));
    QCOMPARE(home.value(QStringLiteral("Pause2")), QStringLiteral("0"));
    QCOMPARE(home.value(QStringLiteral("cur_Game")), QStringLiteral("1"));
    QCOMPARE(home.value(QStringLiteral("Score_Game1B")), QStringLiteral("0"));
}

void TestBoardMatch::restartResumesGameAtZero() {
    BoardHome home;
    {
        auto board = home.makeBoard();
        winGame(*board, 'A');
        play(*board, "AAAABBBBBBBBBBB");  // 4-11
        parts::Action_NextJu(board)->trigger();
        play(*board, "AAAAAAABBBBBB");  // 7-6 in game 3, never saved
        QCOMPARE(BoardProbe::match(*board).cur_Game(), 3);
        QCOMPARE(BoardProbe::match(*board).ServeCounter(), 2);
    }
    auto board = home.makeBoard();
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 3);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("0"));
    QCOMPARE(parts::s2(board)->text(), QStringLiteral("0"));
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::j2(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::labelsA(board)[1]->text(), QStringLiteral("4"));
    QCOMPARE(parts::labelsB(board)[1]->text(), QStringLiteral("11"));
    QVERIFY(!parts::cellsB(board)[1]->isHidden());
    QVERIFY(parts::cellsA(board)[2]->isHidden());
    QCOMPARE(BoardProbe::match(*board).ServeCounter(), 1);
    QVERIFY(!parts::Light1(board)->isHidden());  // game 3: side A serves first
}

void TestBoardMatch::failedFlushKeepsEverythingInMemory() {
    BoardHome home(true);
    auto board = home.makeBoard();
    ModalCloser closer;
    play(*board, "AAAAAAAAAAA");
    parts::Action_NextJu(board)->trigger();
    QCOMPARE(closer.count(), 1);
    QVERIFY(closer.texts().first().contains(QStringLiteral("config.ini")));
    // The game moved on and the board shows it.
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 2);
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("1"));
    QVERIFY(!parts::cellsA(board)[0]->isHidden());
    QVERIFY(parts::Light1(board)->isHidden());
    QCOMPARE(BoardProbe::store(*board).ReadInteger(QStringLiteral("SYS"),
                                                   QStringLiteral("Score_Game1A"), -1),
             11);
    // The failed save ended next game: no rest countdown.
    QCOMPARE(parts::frm_timer(board), nullptr);

    // A later next game that saves writes the game the failed one kept.
    home.unblockDocuments();
    QVERIFY(QDir().mkpath(home.documents()));
    play(*board, "BBBBBBBBBBB");
    parts::Action_NextJu(board)->trigger();
    QCOMPARE(closer.count(), 1);
    QCOMPARE(home.value(QStringLiteral("Score_Game1A")), QStringLiteral("11"));
    QCOMPARE(home.value(QStringLiteral("Score_Game2B")), QStringLiteral("11"));
    QVERIFY(parts::frm_timer(board) != nullptr && parts::frm_timer(board)->isVisible());
}

void TestBoardMatch::failedNextGameShowsNewGameBehindTheBox() {
    BoardHome home(true);
    auto board = home.makeBoard();
    play(*board, "BBBBBBBAAAAAAAAAAA");  // 11-7 for A

    // What the board shows while the error box is up.
    struct Behind {
        QString s1, s2, j1, J11, gameA, gameB;
        bool cellShown = false, light1 = false, light2 = false;
    } behind;
    const auto seen = answerNextModal(QMessageBox::Ok, [&] {
        behind = {parts::s1(board)->text(),
                  parts::s2(board)->text(),
                  parts::j1(board)->text(),
                  parts::J11(board)->text(),
                  parts::labelsA(board)[0]->text(),
                  parts::labelsB(board)[0]->text(),
                  !parts::cellsA(board)[0]->isHidden(),
                  !parts::Light1(board)->isHidden(),
                  !parts::Light2(board)->isHidden()};
    });
    parts::Action_NextJu(board)->trigger();
    QVERIFY(seen->answered);
    QCOMPARE(seen->icon, QMessageBox::Critical);

    QCOMPARE(behind.s1, QStringLiteral("0"));
    QCOMPARE(behind.s2, QStringLiteral("0"));
    QCOMPARE(behind.j1, QStringLiteral("1"));
    QCOMPARE(behind.J11, QStringLiteral("1"));
    QCOMPARE(behind.gameA, QStringLiteral("11"));
    QCOMPARE(behind.gameB, QStringLiteral("7"));
    QVERIFY(behind.cellShown);
    // Game 2 opens with side B's serve.
    QVERIFY(!behind.light1);
    QVERIFY(behind.light2);
    // Neither before nor after the box answered does the rest countdown open.
    QCOMPARE(parts::frm_timer(board), nullptr);
}

void TestBoardMatch::failedResetStopsAfterItsRedraw() {
    BoardHome home;
    home.writeConfig({QStringLiteral("Pause1=1"), QStringLiteral("FQQat1=0")});
    auto board = home.makeBoard();
    winGame(*board, 'B');
    parts::frm_timer(board)->hide();
    play(*board, "AAA");
    // The folder becomes a file: the reset's first save fails.
    home.blockDocuments();

    struct Behind {
        QString s1, j2, gameB;
        bool cellShown = true, light2 = false, t1 = false;
    } behind;
    const auto seen = answerNextModal(QMessageBox::Ok, [&] {
        behind = {parts::s1(board)->text(),          parts::j2(board)->text(),
                  parts::labelsB(board)[0]->text(),  !parts::cellsB(board)[0]->isHidden(),
                  !parts::Light2(board)->isHidden(), !parts::T1(board)->isHidden()};
        // Writable again while the box is up: a second save after the box
        // would now succeed and leave a file behind.
        home.unblockDocuments();
        QVERIFY(QDir().mkpath(home.documents()));
    });
    BoardProbe::resetMatch(*board);
    QVERIFY(seen->answered);
    QVERIFY(seen->text.contains(QStringLiteral("config.ini")));

    // The new match is shown behind the box: memory has moved on.
    QCOMPARE(behind.s1, QStringLiteral("0"));
    QCOMPARE(behind.j2, QStringLiteral("0"));
    QVERIFY(behind.gameB.isEmpty());
    QVERIFY(!behind.cellShown);
    QVERIFY(behind.light2);  // side B serves first in game 1 with this setting
    QVERIFY(behind.t1);
    // The failed save ended the reset: no second save.
    QVERIFY(!QFileInfo::exists(home.configPath()));
    // Memory holds the whole reset; the next save writes it.
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 1);
    QCOMPARE(
        BoardProbe::store(*board).ReadInteger(QStringLiteral("SYS"), QStringLiteral("Pause1"), -1),
        0);
    QVERIFY(BoardProbe::flushStore(*board).ok());
    QCOMPARE(home.value(QStringLiteral("Pause1")), QStringLiteral("0"));
    QCOMPARE(home.value(QStringLiteral("cur_Game")), QStringLiteral("1"));
    QCOMPARE(home.value(QStringLiteral("Score_Game1B")), QStringLiteral("0"));
}

QTEST_MAIN(TestBoardMatch)
#include "tst_board_match.moc"
