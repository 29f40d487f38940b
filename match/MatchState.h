// The match engine: points, games, the match, time-outs and the serve
// indicator.
//
// Pure C++ with no Qt: the engine is a library of its own that links no Qt,
// so the compiler keeps it that way. The scoreboard window owns one
// MatchState, turns the operator's commands into calls on it and shows its
// state on the board; every rule of the game lives here, none in the windows.
// The state changes only through the operations below.
#pragma once

#include <array>

namespace match {

enum class Side { A, B };

constexpr int PointsToWinGame = 11;
// Service passes on every point once both sides have this many points.
constexpr int DeuceServeThreshold = 10;
constexpr int MaxGames = 7;
// cur_Game after a best of seven has been played to its end.
constexpr int LastGameNumber = MaxGames + 1;
// Points and game scores read from a hand-edited file are held in this range.
constexpr int MaxStoredPoints = 999;

// (a, b) is a decided game: one side has reached 11 and leads by two.
bool IsDecidedGame(int a, int b);

// The configured modes: 0, 1 and 2 ask for 3, 5 and 7 games.
constexpr int ShortestMode = 0;
constexpr int LongestMode = 2;
// Number of games of a match for the configured mode. A mode outside
// ShortestMode..LongestMode counts as the nearest of them.
int GamesForMode(int mode);
int ClampMode(int mode);

class MatchState {
public:
    using GameScores = std::array<std::array<int, MaxGames>, 2>;

    // --- the match progress ---
    int cur_Game() const { return m_curGame; }
    int S_A() const { return m_points[0]; }
    int S_B() const { return m_points[1]; }
    int points(Side side) const { return m_points[index(side)]; }
    // scores()[0] is side A's row, scores()[1] side B's; index g - 1 for game g.
    const GameScores& scores() const { return m_scores; }
    // Final points of game g (1..7) for a side; 0 outside 1..7.
    int score(Side side, int game) const;
    int GamesWonA() const { return m_gamesWon[0]; }
    int GamesWonB() const { return m_gamesWon[1]; }
    int GamesInMatch() const { return m_gamesInMatch; }

    int gamesNeeded() const { return (m_gamesInMatch + 1) / 2; }
    bool isMatchDecided() const;
    bool IsScoringLocked() const;

    // Games 1 .. cur_Game - 1 are finished and stored.
    bool isGameFinished(int game) const;
    // The side with more points in stored game g; equal points, which a
    // finished game never has, give side B.
    Side winner(int game) const;

    // --- operations; each returns false when the rules refuse it ---
    // Adds a point and advances the serve rotation.
    bool addPoint(Side side);
    // Removes a point; never locked, refused only at 0.
    bool removePoint(Side side);
    // Manual change of server; refused while scoring is locked.
    bool Action_fqq();
    // Stores the finished game and starts the next one. Refused unless the
    // game in progress is decided, and while cur_Game is past the last game.
    bool nextGame();
    // A new match: game 1 at 0-0, serve for game 1, counter 1, both
    // time-outs available again.
    void ResetMatch();

    void RecountGamesWon();

    // --- serve indicator ---
    Side server() const { return m_server; }
    bool FirstServeSide1() const { return m_firstServeSide1; }
    int ServeCounter() const { return m_serveCounter; }
    // Shows the first server of game cur_Game; ServeCounter is left alone.
    void SetServeForGame();
    // The rotation starts over with the next point (counter 1).
    void restartServeRotation() { m_serveCounter = 1; }

    // --- time-outs: one per side per match ---
    bool timeOutTaken(Side side) const { return m_timeOutTaken[index(side)]; }
    // A side takes its time-out at its marker; refused while scoring is
    // locked. Taking it again (say while the countdown still runs) is not
    // refused: the marker the operator clicked records it again.
    bool takeTimeOut(Side side);

    // --- values read from the configuration file, brought into range ---
    void setMode(int mode) { m_gamesInMatch = GamesForMode(mode); }
    void setCurGame(int game);
    void setPoints(int a, int b);
    void setStoredGame(int game, int a, int b);
    void setFirstServeSide1(bool sideA) { m_firstServeSide1 = sideA; }
    void setTimeOutTaken(Side side, bool taken) { m_timeOutTaken[index(side)] = taken; }

private:
    static int index(Side side) { return side == Side::A ? 0 : 1; }
    void AdvanceServeRotation();

    int m_curGame = 1;
    std::array<int, 2> m_points{};
    GameScores m_scores{};
    std::array<int, 2> m_gamesWon{};
    int m_gamesInMatch = 7;
    bool m_firstServeSide1 = true;
    int m_serveCounter = 1;
    Side m_server = Side::A;
    std::array<bool, 2> m_timeOutTaken{};
};

}  // namespace match
