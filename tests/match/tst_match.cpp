// The rules of points, games and the match, time-outs and the service order.
// Links only the engine: no Qt.
#include <random>
#include <string>

#include <doctest.h>
#include "match/MatchState.h"

using match::MatchState;
using match::Side;

namespace {

// Plays a string of points: 'a' for side A, 'b' for side B, 'x'/'y' remove a
// point from A/B, 'n' next game, 'f' a manual change of server.
void play(MatchState& m, const char* moves) {
    // Stops at the terminating zero, so an empty string plays nothing. Results are dropped: a move
    // the engine refuses, such as a point after 11-9, is passed over without failing the test.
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

// Stores finished games directly, as a loaded file would.
void storeGames(MatchState& m, std::initializer_list<std::pair<int, int>> games) {
    // Games are numbered from 1. After the loop g is one past the last stored game, so three pairs
    // leave game 4 in progress.
    int g = 1;
    for (auto [a, b] : games) {
        m.setStoredGame(g++, a, b);
    }
    m.setCurGame(g);
    // Storing a game does not by itself settle the win counts these tests read, so they are
    // rebuilt from the stored points once the games are in.
    m.RecountGamesWon();
}

// `wonA` games for A (11-5), then `wonB` for B (5-11), in game order.
void storeWins(MatchState& m, int wonA, int wonB) {
    // One counter runs through both loops, so B's wins follow A's without a gap: 2 and 1 fill
    // games 1 to 3 and leave game 4 current.
    int g = 1;
    for (int i = 0; i < wonA; ++i) {
        m.setStoredGame(g++, 11, 5);
    }
    for (int i = 0; i < wonB; ++i) {
        m.setStoredGame(g++, 5, 11);
    }
    m.setCurGame(g);
    m.RecountGamesWon();
}

}  // namespace

// A game needs both 11 points for the leader and a lead of two. 10-8 has the lead but not the
// points, 12-11 has the points but not the lead, and 13-11 has both.
TEST_CASE("decidedGame") {
    const struct {
        const char* name;
        int a, b;
        bool decided;
    } rows[] = {
        {"11-9 decides", 11, 9, true},       {"11-10 goes on", 11, 10, false},
        {"10-10 goes on", 10, 10, false},    {"12-11 goes on", 12, 11, false},
        {"13-11 after deuce", 13, 11, true}, {"0-11 for B", 0, 11, true},
        {"10-8 is not 11", 10, 8, false},    {"equal is never decided", 15, 15, false},
    };
    for (const auto& row : rows) {
        // doctest prints this with a check that fails in the same pass of the loop, so the failure
        // names its row.
        INFO(row.name);
        CHECK_EQ(match::IsDecidedGame(row.a, row.b), row.decided);
    }
}

TEST_CASE("matchDecided") {
    const struct {
        const char* name;
        int mode, wonA, wonB;
        bool decided;
    } rows[] = {
        {"best of 3, 2-0", 0, 2, 0, true},
        {"best of 3, 1-1", 0, 1, 1, false},
        {"best of 5, 2-2", 1, 2, 2, false},
        {"best of 5, 1-3", 1, 1, 3, true},
        {"best of 7, 4-3", 2, 4, 3, true},
        {"best of 7, 3-3", 2, 3, 3, false},
        {"shortened to 3 at 3-3 is a tie", 0, 3, 3, false},
        {"shortened to 3 at 2-1", 0, 2, 1, true},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        MatchState m;
        storeWins(m, row.wonA, row.wonB);
        // The length is set after the wins are stored, which is how a best of 3 can be at 3-3.
        // Modes 0, 1 and 2 mean 3, 5 and 7 games, won with 2, 3 and 4 games; a side must also be
        // ahead, so 3-3 in mode 0 stays open.
        m.setMode(row.mode);
        CHECK_EQ(m.GamesWonA(), row.wonA);
        CHECK_EQ(m.GamesWonB(), row.wonB);
        CHECK_EQ(m.isMatchDecided(), row.decided);
        // No point has been played in the current game, so the lock here can come from the match
        // result alone.
        CHECK_EQ(m.IsScoringLocked(), row.decided);
    }
}

TEST_CASE("lockAndRemove") {
    MatchState m;
    play(m, "aaaaaaaaaabbbbbbbbb");  // 10-9
    CHECK(m.addPoint(Side::A));      // 11-9 locks
    CHECK(m.IsScoringLocked());
    CHECK(!m.addPoint(Side::B));
    CHECK(!m.Action_fqq());
    CHECK_EQ(m.S_B(), 9);
    // This is the way back from a mistaken winning point: 11-9 becomes 10-9, the game is no longer
    // decided, and scoring opens again without a separate unlock step.
    CHECK(m.removePoint(Side::A));  // removing is never locked
    CHECK_EQ(m.S_A(), 10);
    CHECK(!m.IsScoringLocked());
    CHECK(m.addPoint(Side::A));
    CHECK(m.IsScoringLocked());

    MatchState zero;
    // At zero the removal reports false and the score stays at 0 instead of going negative.
    CHECK(!zero.removePoint(Side::A));
    CHECK_EQ(zero.S_A(), 0);
}

TEST_CASE("nextGameOnlyWhenGameDecided") {
    const struct {
        const char* name;
        const char* moves;
        bool accepted;
        int storedA, storedB;
    } rows[] = {
        {"11-10 refused", "aaaaaaaaaabbbbbbbbbba", false, 0, 0},
        {"10-10 refused", "aaaaaaaaaabbbbbbbbbb", false, 0, 0},
        {"13-11 stored", "aaaaaaaaaabbbbbbbbbbabaa", true, 13, 11},
        {"0-11 stored", "bbbbbbbbbbb", true, 0, 11},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        MatchState m;
        // The moves leave out the final 'n', so that the result of nextGame can be checked below.
        play(m, row.moves);
        CHECK_EQ(m.nextGame(), row.accepted);
        CHECK_EQ(m.cur_Game(), row.accepted ? 2 : 1);
        // The scores table is indexed by side and then by game counted from 0, while score() and
        // isGameFinished() count games from 1. Both views must agree on game 1.
        CHECK_EQ(m.scores()[0][0], row.storedA);
        CHECK_EQ(m.scores()[1][0], row.storedB);
        CHECK_EQ(m.score(Side::A, 1), row.storedA);
        CHECK_EQ(m.isGameFinished(1), row.accepted);
        if (row.accepted) {
            CHECK_EQ(m.S_A(), 0);
            CHECK_EQ(m.S_B(), 0);
            CHECK_EQ(m.ServeCounter(), 1);
        }
    }
}

TEST_CASE("matchEndsWithoutPlayingOn") {
    MatchState m;
    m.setMode(0);
    play(m, "aaaaaaaaaaan");
    CHECK(!m.isMatchDecided());
    // The second win is counted when nextGame stores the game, which moves the match to game 3 at
    // 0-0. From there the lock rests on the 2-0 in games, not on the points.
    play(m, "aaaaaaaaaaan");
    CHECK_EQ(m.cur_Game(), 3);
    CHECK_EQ(m.GamesWonA(), 2);
    CHECK(m.isMatchDecided());
    CHECK(!m.addPoint(Side::A));
    CHECK(!m.nextGame());
    CHECK(!m.Action_fqq());
}

TEST_CASE("changingMatchLength") {
    const struct {
        const char* name;
        int fromMode, toMode, wonA, wonB;
        bool lockedAfter;
    } rows[] = {
        {"3 won 2-0 lengthened to 5 resumes", 0, 1, 2, 0, false},
        {"7 at 2-1 shortened to 3 locks", 2, 0, 2, 1, true},
        {"7 at 3-3 shortened to 3 goes on", 2, 0, 3, 3, false},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        MatchState m;
        m.setMode(row.fromMode);
        storeWins(m, row.wonA, row.wonB);
        // The lock must follow the new length at once, with the same games stored. 2-0 is enough
        // for 3 games but not for 5, and 2-1 is open in 7 but decided in 3.
        m.setMode(row.toMode);
        CHECK_EQ(m.IsScoringLocked(), row.lockedAfter);
        CHECK_EQ(m.addPoint(Side::A), !row.lockedAfter);
    }
}

TEST_CASE("bestOfSevenWonFourThree") {
    MatchState m;
    storeGames(m, {{11, 3}, {3, 11}, {11, 3}, {3, 11}, {11, 3}, {3, 11}});
    play(m, "aaaaaaaaaaan");
    // Game 8 does not exist as a played game; it is the position after game 7 has been stored, and
    // it makes all seven games count as finished.
    CHECK_EQ(m.cur_Game(), 8);
    CHECK_EQ(m.GamesWonA(), 4);
    CHECK_EQ(m.GamesWonB(), 3);
    CHECK(m.IsScoringLocked());
    for (int g = 1; g <= match::MaxGames; ++g) {
        CHECK(m.isGameFinished(g));
    }
}

TEST_CASE("winnerAndFinishedGames") {
    MatchState m;
    // Game 3 holds a hand-edited tie; game 4 is still being played.
    storeGames(m, {{11, 7}, {9, 11}, {12, 12}});
    const struct {
        const char* name;
        int game;
        bool finished;
        Side winner;
    } rows[] = {
        {"game 1 won by A", 1, true, Side::A},
        {"game 2 won by B", 2, true, Side::B},
        {"equal points give B", 3, true, Side::B},
        {"game in progress is not finished", 4, false, Side::B},
        {"no game 0", 0, false, Side::B},
        {"no game 8", 8, false, Side::B},
    };
    // Finished means a number from 1 up to the game before the current one. The winner is A on
    // more points and B otherwise, so B is also the answer for a tie, a game in progress or a
    // number out of range; check isGameFinished before relying on it.
    for (const auto& row : rows) {
        INFO(row.name);
        CHECK_EQ(m.isGameFinished(row.game), row.finished);
        CHECK_EQ(m.winner(row.game), row.winner);
    }
    // The tie counts for nobody.
    CHECK_EQ(m.GamesWonA(), 1);
    CHECK_EQ(m.GamesWonB(), 1);
}

TEST_CASE("gameEightNeverStored") {
    // Only a hand-edited file can leave game 8 undecided; nothing may be
    // stored past game 7 then.
    MatchState m;
    // The current game is held within 1 to 8, so 42 becomes 8 and, below, -3 becomes 1.
    m.setCurGame(42);
    CHECK_EQ(m.cur_Game(), 8);
    play(m, "aaaaaaaaaaa");
    // The game itself is decided at 11-0 and no games are won, so the refusal here comes from the
    // game number.
    CHECK(!m.nextGame());
    CHECK_EQ(m.cur_Game(), 8);
    m.setCurGame(-3);
    CHECK_EQ(m.cur_Game(), 1);
}

TEST_CASE("resetStartsAfresh") {
    MatchState m;
    m.setFirstServeSide1(false);
    // Leaves something to clear in each part of the state: a stored game, a won game, points in
    // game 2 and a serve counter in mid-pair.
    play(m, "aaaaaaaaaaanbbb");
    CHECK(m.takeTimeOut(Side::A));
    m.setTimeOutTaken(Side::B, true);
    m.ResetMatch();
    CHECK_EQ(m.cur_Game(), 1);
    CHECK_EQ(m.S_A() + m.S_B() + m.GamesWonA() + m.GamesWonB(), 0);
    for (const auto& row : m.scores()) {
        for (int v : row) {
            CHECK_EQ(v, 0);
        }
    }
    // The choice of first server survives the reset. B was chosen above, so B opens game 1 again;
    // A serving here would mean the choice had been lost.
    CHECK_EQ(m.server(), Side::B);
    CHECK_EQ(m.ServeCounter(), 1);
    CHECK(!m.timeOutTaken(Side::A));
    CHECK(!m.timeOutTaken(Side::B));
}

TEST_CASE("timeOuts") {
    // Taken only when the rules allow it, and only for its own side.
    MatchState m;
    CHECK(!m.timeOutTaken(Side::A));
    CHECK(m.takeTimeOut(Side::B));
    CHECK(m.timeOutTaken(Side::B));
    CHECK(!m.timeOutTaken(Side::A));
    // A marker clicked again (the countdown still up) records it again.
    CHECK(m.takeTimeOut(Side::B));

    const struct {
        const char* name;
        const char* moves;
        int mode;
    } locked[] = {
        {"refused while the game is decided", "aaaaaaaaaaa", 2},
        {"refused while the match is decided", "aaaaaaaaaaanaaaaaaaaaaan", 0},
    };
    // The first row is locked by the points, 11-0. The second stands at 0-0 in game 3 and is
    // locked by the match, so both causes must refuse the time-out and leave it unused.
    for (const auto& row : locked) {
        INFO(row.name);
        MatchState l;
        l.setMode(row.mode);
        play(l, row.moves);
        CHECK(l.IsScoringLocked());
        CHECK(!l.takeTimeOut(Side::A));
        CHECK(!l.timeOutTaken(Side::A));
    }
    // Restored from the file as it was saved, whatever the lock.
    MatchState restored;
    restored.setTimeOutTaken(Side::A, true);
    CHECK(restored.timeOutTaken(Side::A));
    // Next game keeps a side's used time-out: one per match.
    restored.setPoints(11, 0);
    CHECK(restored.nextGame());
    CHECK(restored.timeOutTaken(Side::A));
}

TEST_CASE("loadedValuesBroughtIntoRange") {
    MatchState m;
    m.setPoints(-5, 1'000'000);
    CHECK_EQ(m.S_A(), 0);
    CHECK_EQ(m.S_B(), match::MaxStoredPoints);
    m.setStoredGame(1, 2'000'000'000, -1);
    CHECK_EQ(m.scores()[0][0], match::MaxStoredPoints);
    CHECK_EQ(m.scores()[1][0], 0);
    m.setStoredGame(0, 11, 0);  // outside 1..7: ignored
    m.setStoredGame(8, 11, 0);
    CHECK_EQ(m.score(Side::A, 0), 0);
    CHECK_EQ(m.score(Side::A, 8), 0);
    // The recount looks at the stored points and not at the current game, which is still 1 here.
    // Game 1 at the cap against 0 counts for A, and the two ignored games add nothing.
    m.RecountGamesWon();
    CHECK_EQ(m.GamesWonA(), 1);
    // A mode outside 0 to 2 takes the nearest end, giving 3 or 7 games.
    CHECK_EQ(match::GamesForMode(-1), 3);
    CHECK_EQ(match::GamesForMode(9), 7);
    // A side held at the cap cannot overflow.
    m.setPoints(match::MaxStoredPoints, match::MaxStoredPoints);
    // Equal points never decide a game and A has won just one, so nothing is locked and the
    // refusal is due to the cap.
    CHECK(!m.addPoint(Side::A));
}

TEST_CASE("serveRotation") {
    // The server after the moves, starting game 1 with side A serving.
    const struct {
        const char* name;
        std::string moves;
        Side server;
        int counter;
    } rows[] = {
        {"first point keeps the server", "a", Side::A, 2},
        {"second point passes it", "ab", Side::B, 1},
        {"fourth point passes it back", "abba", Side::A, 1},
        {"manual change mid-pair keeps the count", "af", Side::B, 2},
        {"manual change then second point", "afb", Side::A, 1},
        {"removed point changes nothing", "ax", Side::A, 2},
        {"remove and add counts one more", "axa", Side::B, 1},
        // 9-10 after nineteen points (nine changes so far), then A makes 10-10.
        {"9-10 then 10-10 passes", std::string("ababababababababab") + "ba", Side::A, 2},
        {"every point from 10-10 passes", std::string("abababababababababab") + "ab", Side::A, 2},
        // 10-9 shows B serving; A's 11-9 brings the counter to 3, but the
        // lock refuses the change.
        {"deciding point keeps the circles", "aaaaaaaaaabbbbbbbbba", Side::B, 1},
        {"13-11 keeps the circles", std::string("abababababababababab") + "abaa", Side::B, 2},
    };
    // The counter goes 1, 2, and the next point passes the serve and sets it back to 1. From 10-10
    // it rests at 2, so each point passes. In the 13-11 row A serves at 10-10, B at 11-10, A at
    // 11-11 and B at 12-11; the deciding point then changes nothing.
    for (const auto& row : rows) {
        INFO(row.name);
        MatchState m;
        // Puts the serve at the start of game 1 before the moves, so that the expected server does
        // not depend on how a new match begins.
        m.SetServeForGame();
        play(m, row.moves.c_str());
        CHECK_EQ(m.server(), row.server);
        CHECK_EQ(m.ServeCounter(), row.counter);
    }
}

TEST_CASE("firstServerAlternates") {
    const struct {
        const char* name;
        bool firstServeSide1;
        int game;
        Side server;
    } rows[] = {
        {"A first, game 1", true, 1, Side::A},  {"A first, game 2", true, 2, Side::B},
        {"A first, game 3", true, 3, Side::A},  {"B first, game 1", false, 1, Side::B},
        {"B first, game 2", false, 2, Side::A},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        MatchState m;
        m.setFirstServeSide1(row.firstServeSide1);
        CHECK_EQ(m.FirstServeSide1(), row.firstServeSide1);
        m.setCurGame(row.game);
        // The server follows from the current game and the first-server choice, so both must be
        // set before this call. Odd games open with the chosen side, even games with the other.
        m.SetServeForGame();
        CHECK_EQ(m.server(), row.server);
    }
    // A new game's first change comes after its second point, whatever the
    // score of the game before.
    MatchState after;
    after.SetServeForGame();
    play(after, "aaaaaaaaaabbbbbbbbbbabaa");  // 13-11 in game 1
    CHECK(after.nextGame());
    CHECK_EQ(after.server(), Side::B);
    after.addPoint(Side::A);
    CHECK_EQ(after.server(), Side::B);
    after.addPoint(Side::A);
    CHECK_EQ(after.server(), Side::A);
    // Restarting the rotation mid-pair: the next change again after two points.
    after.addPoint(Side::A);
    // A has served one point of the pair. Without the restart the next point would pass the serve
    // to B; with it A keeps the serve for two more.
    after.restartServeRotation();
    after.addPoint(Side::A);
    CHECK_EQ(after.server(), Side::A);
    after.addPoint(Side::A);
    CHECK_EQ(after.server(), Side::B);
}

TEST_CASE("invariantsHoldUnderRandomPlay") {
    // The fixed seed makes each run of the test play the same moves, so a failure can be repeated.
    std::mt19937 rng(20261215);
    for (int run = 0; run < 200; ++run) {
        MatchState m;
        m.setMode(static_cast<int>(rng() % 3));
        for (int step = 0; step < 400; ++step) {
            // Values 5 to 9 fall to the default, so about half the steps add a point and games do
            // get finished despite the removals. Moves may be refused; the checks below must hold
            // either way.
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
            // The extra parentheses make the condition a single value, as doctest cannot take
            // apart an expression joined with && or ||.
            CHECK((m.cur_Game() >= 1 && m.cur_Game() <= 8));
            CHECK((m.S_A() >= 0 && m.S_B() >= 0));
            CHECK((m.ServeCounter() == 1 || m.ServeCounter() == 2));
            int finished = 0;
            for (int g = 1; g <= match::MaxGames; ++g) {
                const int a = m.score(Side::A, g);
                const int b = m.score(Side::B, g);
                if (m.isGameFinished(g)) {
                    ++finished;
                    CHECK(match::IsDecidedGame(a, b));
                } else {
                    // An unfinished game keeps zeros in the table even while points are being
                    // scored, since those live apart until nextGame stores them.
                    CHECK((a == 0 && b == 0));
                }
            }
            // Every stored game is decided, so each counts for one side.
            CHECK_EQ(m.GamesWonA() + m.GamesWonB(), finished);
            // In this test nextGame is the one call that moves the game number, and it stores a
            // decided game each time: at game 4 there must be exactly three finished.
            CHECK_EQ(finished, m.cur_Game() - 1);
            if (m.cur_Game() == 8) {
                // Seven decided games cannot split evenly, so one side has at least four, which
                // settles a best of 7.
                CHECK((m.isMatchDecided() || m.GamesInMatch() < 7));
            }
        }
    }
}
