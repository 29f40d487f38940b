// The match engine: points, games, the match and the serve indicator.
//
// Pure C++ with no Qt. The scoreboard window owns one MatchState, turns the
// operator's commands into calls on it and shows its fields on the board;
// every rule of the game lives here, none in the windows.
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

// Number of games of a match for the configured mode (0, 1, 2 -> 3, 5, 7).
// A mode outside 0..2 counts as the nearest of them.
int GamesForMode(int mode);
int ClampMode(int mode);

class MatchState {
public:
    // The match progress. Public so the window can show it; change it only
    // through the operations below.
    int cur_Game = 1;
    int S_A = 0;
    int S_B = 0;
    // scores[0] is side A's row, scores[1] side B's; index g - 1 for game g.
    std::array<std::array<int, MaxGames>, 2> scores{};
    int GamesWonA = 0;
    int GamesWonB = 0;
    int GamesInMatch = 7;

    // Serve indicator: light1 is true while side A's circle is shown.
    bool FirstServeSide1 = true;
    int ServeCounter = 1;
    bool light1 = true;

    int gamesNeeded() const { return (GamesInMatch + 1) / 2; }
    bool isMatchDecided() const;
    bool IsScoringLocked() const;

    // Adds a point and advances the serve rotation. False when refused.
    bool addPoint(Side side);
    // Removes a point; never locked, refused only at 0.
    bool removePoint(Side side);
    // Manual change of server; refused while scoring is locked.
    bool Action_fqq();
    // Stores the finished game and starts the next one. Refused unless the
    // game in progress is decided, and while cur_Game is past the last game.
    bool nextGame();
    // A new match: game 1 at 0-0, serve for game 1, counter 1.
    void ResetMatch();

    void RecountGamesWon();
    // Shows the first server of game cur_Game; ServeCounter is left alone.
    void SetServeForGame();

    // Values read from the configuration file, brought into range.
    void setMode(int mode) { GamesInMatch = GamesForMode(mode); }
    void setCurGame(int game);
    void setPoints(int a, int b);
    void setStoredGame(int game, int a, int b);

private:
    void AdvanceServeRotation();
};

}  // namespace match
