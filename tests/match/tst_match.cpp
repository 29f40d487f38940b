// The rules of points, games and the match, and the service order.
#include <QTest>
#include <random>

#include "match/MatchState.h"

using match::MatchState;
using match::Side;

namespace {

// Plays a string of points: 'a' for side A, 'b' for side B, 'x'/'y' remove a
// point from A/B, 'n' next game, 'f' a manual change of server.
void play(MatchState& m, const char* moves) {
    for (const char* c = moves; *c; ++c) {
        switch (*c) {
            case 'a':
                m.addPoint(Side::A);
                break;
            case 'b':
                m.addPoint(Side::B);
                break;
            case 'x':
                m.removePoint(Side::A);
                break;
            case 'y':
                m.removePoint(Side::B);
                break;
            case 'n':
                m.nextGame();
                break;
            case 'f':
                m.Action_fqq();
                break;
            default:
                break;
        }
    }
}

// Stores a finished game directly, as a loaded file would.
void storeGames(MatchState& m, std::initializer_list<std::pair<int, int>> games) {
    int g = 1;
    for (auto [a, b] : games) {
        m.setStoredGame(g++, a, b);
    }
    m.setCurGame(g);
    m.RecountGamesWon();
}

}  // namespace

class TestMatch : public QObject {
    Q_OBJECT
private slots:
    void decidedGame_data();
    void decidedGame();
    void matchDecided_data();
    void matchDecided();
    void lockAndRemove();
    void nextGameOnlyWhenGameDecided_data();
    void nextGameOnlyWhenGameDecided();
    void matchEndsWithoutPlayingOn();
    void changingMatchLength_data();
    void changingMatchLength();
    void bestOfSevenWonFourThree();
    void gameEightNeverStored();
    void resetStartsAfresh();
    void loadedValuesBroughtIntoRange();
    void serveRotation_data();
    void serveRotation();
    void firstServerAlternates_data();
    void firstServerAlternates();
    void invariantsHoldUnderRandomPlay();
};

void TestMatch::decidedGame_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("decided");
    QTest::newRow("11-9 decides") << 11 << 9 << true;
    QTest::newRow("11-10 goes on") << 11 << 10 << false;
    QTest::newRow("10-10 goes on") << 10 << 10 << false;
    QTest::newRow("12-11 goes on") << 12 << 11 << false;
    QTest::newRow("13-11 after deuce") << 13 << 11 << true;
    QTest::newRow("0-11 for B") << 0 << 11 << true;
    QTest::newRow("10-8 is not 11") << 10 << 8 << false;
    QTest::newRow("equal is never decided") << 15 << 15 << false;
}

void TestMatch::decidedGame() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, decided);
    QCOMPARE(match::IsDecidedGame(a, b), decided);
}

void TestMatch::matchDecided_data() {
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("wonA");
    QTest::addColumn<int>("wonB");
    QTest::addColumn<bool>("decided");
    QTest::newRow("best of 3, 2-0") << 3 << 2 << 0 << true;
    QTest::newRow("best of 3, 1-1") << 3 << 1 << 1 << false;
    QTest::newRow("best of 5, 2-2") << 5 << 2 << 2 << false;
    QTest::newRow("best of 5, 1-3") << 5 << 1 << 3 << true;
    QTest::newRow("best of 7, 4-3") << 7 << 4 << 3 << true;
    QTest::newRow("best of 7, 3-3") << 7 << 3 << 3 << false;
    QTest::newRow("shortened to 3 at 3-3 is a tie") << 3 << 3 << 3 << false;
    QTest::newRow("shortened to 3 at 2-1") << 3 << 2 << 1 << true;
}

void TestMatch::matchDecided() {
    QFETCH(int, games);
    QFETCH(int, wonA);
    QFETCH(int, wonB);
    QFETCH(bool, decided);
    MatchState m;
    m.GamesInMatch = games;
    m.GamesWonA = wonA;
    m.GamesWonB = wonB;
    QCOMPARE(m.isMatchDecided(), decided);
    QCOMPARE(m.IsScoringLocked(), decided);
}

void TestMatch::lockAndRemove() {
    MatchState m;
    play(m, "aaaaaaaaaabbbbbbbbb");  // 10-9
    QVERIFY(m.addPoint(Side::A));    // 11-9 locks
    QVERIFY(m.IsScoringLocked());
    QVERIFY(!m.addPoint(Side::B));
    QVERIFY(!m.Action_fqq());
    QCOMPARE(m.S_B, 9);
    QVERIFY(m.removePoint(Side::A));  // removing is never locked
    QCOMPARE(m.S_A, 10);
    QVERIFY(!m.IsScoringLocked());
    QVERIFY(m.addPoint(Side::A));
    QVERIFY(m.IsScoringLocked());

    MatchState zero;
    QVERIFY(!zero.removePoint(Side::A));
    QCOMPARE(zero.S_A, 0);
}

void TestMatch::nextGameOnlyWhenGameDecided_data() {
    QTest::addColumn<QByteArray>("moves");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("storedA");
    QTest::addColumn<int>("storedB");
    QTest::newRow("11-10 refused") << QByteArray("aaaaaaaaaabbbbbbbbbba") << false << 0 << 0;
    QTest::newRow("10-10 refused") << QByteArray("aaaaaaaaaabbbbbbbbbb") << false << 0 << 0;
    QTest::newRow("13-11 stored") << QByteArray("aaaaaaaaaabbbbbbbbbbabaa") << true << 13 << 11;
    QTest::newRow("0-11 stored") << QByteArray("bbbbbbbbbbb") << true << 0 << 11;
}

void TestMatch::nextGameOnlyWhenGameDecided() {
    QFETCH(QByteArray, moves);
    QFETCH(bool, accepted);
    QFETCH(int, storedA);
    QFETCH(int, storedB);
    MatchState m;
    play(m, moves.constData());
    QCOMPARE(m.nextGame(), accepted);
    QCOMPARE(m.cur_Game, accepted ? 2 : 1);
    QCOMPARE(m.scores[0][0], storedA);
    QCOMPARE(m.scores[1][0], storedB);
    if (accepted) {
        QCOMPARE(m.S_A, 0);
        QCOMPARE(m.S_B, 0);
        QCOMPARE(m.ServeCounter, 1);
    }
}

void TestMatch::matchEndsWithoutPlayingOn() {
    MatchState m;
    m.setMode(0);
    play(m, "aaaaaaaaaaan");
    QVERIFY(!m.isMatchDecided());
    play(m, "aaaaaaaaaaan");
    QCOMPARE(m.cur_Game, 3);
    QCOMPARE(m.GamesWonA, 2);
    QVERIFY(m.isMatchDecided());
    QVERIFY(!m.addPoint(Side::A));
    QVERIFY(!m.nextGame());
    QVERIFY(!m.Action_fqq());
}

void TestMatch::changingMatchLength_data() {
    QTest::addColumn<int>("fromMode");
    QTest::addColumn<int>("toMode");
    QTest::addColumn<int>("wonA");
    QTest::addColumn<int>("wonB");
    QTest::addColumn<bool>("lockedAfter");
    QTest::newRow("3 won 2-0 lengthened to 5 resumes") << 0 << 1 << 2 << 0 << false;
    QTest::newRow("7 at 2-1 shortened to 3 locks") << 2 << 0 << 2 << 1 << true;
    QTest::newRow("7 at 3-3 shortened to 3 goes on") << 2 << 0 << 3 << 3 << false;
}

void TestMatch::changingMatchLength() {
    QFETCH(int, fromMode);
    QFETCH(int, toMode);
    QFETCH(int, wonA);
    QFETCH(int, wonB);
    QFETCH(bool, lockedAfter);
    MatchState m;
    m.setMode(fromMode);
    int g = 1;
    for (int i = 0; i < wonA; ++i) {
        m.setStoredGame(g++, 11, 5);
    }
    for (int i = 0; i < wonB; ++i) {
        m.setStoredGame(g++, 5, 11);
    }
    m.setCurGame(g);
    m.RecountGamesWon();
    m.setMode(toMode);
    QCOMPARE(m.IsScoringLocked(), lockedAfter);
    QCOMPARE(m.addPoint(Side::A), !lockedAfter);
}

void TestMatch::bestOfSevenWonFourThree() {
    MatchState m;
    storeGames(m, {{11, 3}, {3, 11}, {11, 3}, {3, 11}, {11, 3}, {3, 11}});
    play(m, "aaaaaaaaaaan");
    QCOMPARE(m.cur_Game, 8);
    QCOMPARE(m.GamesWonA, 4);
    QCOMPARE(m.GamesWonB, 3);
    QVERIFY(m.IsScoringLocked());
}

void TestMatch::gameEightNeverStored() {
    // Only a hand-edited file can leave game 8 undecided; nothing may be
    // stored past game 7 then.
    MatchState m;
    m.setCurGame(42);
    QCOMPARE(m.cur_Game, 8);
    play(m, "aaaaaaaaaaa");
    QVERIFY(!m.nextGame());
    QCOMPARE(m.cur_Game, 8);
    m.setCurGame(-3);
    QCOMPARE(m.cur_Game, 1);
}

void TestMatch::resetStartsAfresh() {
    MatchState m;
    m.FirstServeSide1 = false;
    play(m, "aaaaaaaaaaanbbb");
    m.ResetMatch();
    QCOMPARE(m.cur_Game, 1);
    QCOMPARE(m.S_A + m.S_B + m.GamesWonA + m.GamesWonB, 0);
    for (const auto& row : m.scores) {
        for (int v : row) {
            QCOMPARE(v, 0);
        }
    }
    QCOMPARE(m.light1, false);
    QCOMPARE(m.ServeCounter, 1);
}

void TestMatch::loadedValuesBroughtIntoRange() {
    MatchState m;
    m.setPoints(-5, 1'000'000);
    QCOMPARE(m.S_A, 0);
    QCOMPARE(m.S_B, match::MaxStoredPoints);
    m.setStoredGame(1, 2'000'000'000, -1);
    QCOMPARE(m.scores[0][0], match::MaxStoredPoints);
    QCOMPARE(m.scores[1][0], 0);
    m.setStoredGame(0, 11, 0);  // outside 1..7: ignored
    m.setStoredGame(8, 11, 0);
    m.RecountGamesWon();
    QCOMPARE(m.GamesWonA, 1);
    QCOMPARE(match::GamesForMode(-1), 3);
    QCOMPARE(match::GamesForMode(9), 7);
    // A side held at the cap cannot overflow.
    m.setPoints(match::MaxStoredPoints, match::MaxStoredPoints);
    QVERIFY(!m.addPoint(Side::A));
}

void TestMatch::serveRotation_data() {
    // light1 after the moves, starting game 1 with side A serving.
    QTest::addColumn<QByteArray>("moves");
    QTest::addColumn<bool>("light1");
    QTest::addColumn<int>("counter");
    QTest::newRow("first point keeps the server") << QByteArray("a") << true << 2;
    QTest::newRow("second point passes it") << QByteArray("ab") << false << 1;
    QTest::newRow("fourth point passes it back") << QByteArray("abba") << true << 1;
    QTest::newRow("manual change mid-pair keeps the count") << QByteArray("af") << false << 2;
    QTest::newRow("manual change then second point") << QByteArray("afb") << true << 1;
    QTest::newRow("removed point changes nothing") << QByteArray("ax") << true << 2;
    QTest::newRow("remove and add counts one more") << QByteArray("axa") << false << 1;
    // 9-10 after nineteen points (nine changes so far), then A makes 10-10.
    QTest::newRow("9-10 then 10-10 passes") << QByteArray("ababababababababab") + "ba" << true << 2;
    QTest::newRow("every point from 10-10 passes")
        << QByteArray("abababababababababab") + "ab" << true << 2;
    // 10-9 shows B serving; A's 11-9 brings the counter to 3, but the lock
    // refuses the change.
    QTest::newRow("deciding point keeps the circles")
        << QByteArray("aaaaaaaaaabbbbbbbbba") << false << 1;
    QTest::newRow("13-11 keeps the circles")
        << QByteArray("abababababababababab") + "abaa" << false << 2;
}

void TestMatch::serveRotation() {
    QFETCH(QByteArray, moves);
    QFETCH(bool, light1);
    QFETCH(int, counter);
    MatchState m;
    m.SetServeForGame();
    play(m, moves.constData());
    QCOMPARE(m.light1, light1);
    QCOMPARE(m.ServeCounter, counter);
}

void TestMatch::firstServerAlternates_data() {
    QTest::addColumn<bool>("firstServeSide1");
    QTest::addColumn<int>("game");
    QTest::addColumn<bool>("light1");
    QTest::newRow("A first, game 1") << true << 1 << true;
    QTest::newRow("A first, game 2") << true << 2 << false;
    QTest::newRow("A first, game 3") << true << 3 << true;
    QTest::newRow("B first, game 1") << false << 1 << false;
    QTest::newRow("B first, game 2") << false << 2 << true;
}

void TestMatch::firstServerAlternates() {
    QFETCH(bool, firstServeSide1);
    QFETCH(int, game);
    QFETCH(bool, light1);
    MatchState m;
    m.FirstServeSide1 = firstServeSide1;
    m.setCurGame(game);
    m.SetServeForGame();
    QCOMPARE(m.light1, light1);

    // A new game's first change comes after its second point, whatever the
    // score of the game before.
    MatchState after;
    after.SetServeForGame();
    play(after, "aaaaaaaaaabbbbbbbbbbabaa");  // 13-11 in game 1
    QVERIFY(after.nextGame());
    QCOMPARE(after.light1, false);
    after.addPoint(Side::A);
    QCOMPARE(after.light1, false);
    after.addPoint(Side::A);
    QCOMPARE(after.light1, true);
}

void TestMatch::invariantsHoldUnderRandomPlay() {
    std::mt19937 rng(20261215);
    for (int run = 0; run < 200; ++run) {
        MatchState m;
        m.setMode(static_cast<int>(rng() % 3));
        for (int step = 0; step < 400; ++step) {
            switch (rng() % 10) {
                case 0:
                    m.removePoint(Side::A);
                    break;
                case 1:
                    m.removePoint(Side::B);
                    break;
                case 2:
                    m.nextGame();
                    break;
                case 3:
                    m.Action_fqq();
                    break;
                case 4:
                    m.setMode(static_cast<int>(rng() % 3));
                    break;
                default:
                    m.addPoint(rng() % 2 ? Side::A : Side::B);
                    break;
            }
            QVERIFY(m.cur_Game >= 1 && m.cur_Game <= 8);
            QVERIFY(m.S_A >= 0 && m.S_B >= 0);
            QVERIFY(m.ServeCounter == 1 || m.ServeCounter == 2);
            int wonA = 0;
            int wonB = 0;
            for (int g = 1; g <= match::MaxGames; ++g) {
                const int a = m.scores[0][g - 1];
                const int b = m.scores[1][g - 1];
                if (g < m.cur_Game) {
                    QVERIFY2(match::IsDecidedGame(a, b), "a stored game is decided");
                    ++(a > b ? wonA : wonB);
                } else {
                    QVERIFY2(a == 0 && b == 0, "games not yet played hold 0-0");
                }
            }
            QCOMPARE(m.GamesWonA, wonA);
            QCOMPARE(m.GamesWonB, wonB);
            if (m.cur_Game == 8) {
                QVERIFY(m.isMatchDecided() || m.GamesInMatch < 7);
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestMatch)
#include "tst_match.moc"
