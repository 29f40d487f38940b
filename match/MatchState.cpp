#include "match/MatchState.h"

#include <algorithm>
#include <cstdlib>

namespace match {

bool IsDecidedGame(int a, int b) {
    return (a >= PointsToWinGame || b >= PointsToWinGame) && std::abs(a - b) >= 2;
}

int ClampMode(int mode) {
    return std::clamp(mode, 0, 2);
}

int GamesForMode(int mode) {
    return 2 * ClampMode(mode) + 3;
}

bool MatchState::isMatchDecided() const {
    const int needed = gamesNeeded();
    return (GamesWonA >= needed && GamesWonA > GamesWonB) ||
           (GamesWonB >= needed && GamesWonB > GamesWonA);
}

bool MatchState::IsScoringLocked() const {
    return IsDecidedGame(S_A, S_B) || isMatchDecided();
}

bool MatchState::addPoint(Side side) {
    if (IsScoringLocked()) {
        return false;
    }
    int& points = side == Side::A ? S_A : S_B;
    // A hand-edited file can start a game near the cap; never overflow.
    if (points >= MaxStoredPoints) {
        return false;
    }
    ++points;
    AdvanceServeRotation();
    return true;
}

bool MatchState::removePoint(Side side) {
    int& points = side == Side::A ? S_A : S_B;
    if (points < 1) {
        return false;
    }
    --points;
    return true;
}

bool MatchState::Action_fqq() {
    if (IsScoringLocked()) {
        return false;
    }
    light1 = !light1;
    return true;
}

void MatchState::AdvanceServeRotation() {
    if (S_A >= DeuceServeThreshold && S_B >= DeuceServeThreshold) {
        Action_fqq();
        return;
    }
    ++ServeCounter;
    if (ServeCounter >= 3) {
        ServeCounter = 1;
        // Refused on the point that decides the game: the lock is already on.
        Action_fqq();
    }
}

bool MatchState::nextGame() {
    if (!IsDecidedGame(S_A, S_B) || cur_Game > MaxGames) {
        return false;
    }
    scores[0][cur_Game - 1] = S_A;
    scores[1][cur_Game - 1] = S_B;
    S_A = 0;
    S_B = 0;
    ++cur_Game;
    RecountGamesWon();
    SetServeForGame();
    ServeCounter = 1;
    return true;
}

void MatchState::ResetMatch() {
    cur_Game = 1;
    S_A = 0;
    S_B = 0;
    GamesWonA = 0;
    GamesWonB = 0;
    for (auto& row : scores) {
        row.fill(0);
    }
    SetServeForGame();
    ServeCounter = 1;
}

void MatchState::RecountGamesWon() {
    GamesWonA = 0;
    GamesWonB = 0;
    for (int g = 0; g < MaxGames; ++g) {
        const int a = scores[0][g];
        const int b = scores[1][g];
        if (IsDecidedGame(a, b)) {
            ++(a > b ? GamesWonA : GamesWonB);
        }
    }
}

void MatchState::SetServeForGame() {
    const bool odd = cur_Game % 2 != 0;
    light1 = FirstServeSide1 == odd;
}

void MatchState::setCurGame(int game) {
    cur_Game = std::clamp(game, 1, LastGameNumber);
}

void MatchState::setPoints(int a, int b) {
    S_A = std::clamp(a, 0, MaxStoredPoints);
    S_B = std::clamp(b, 0, MaxStoredPoints);
}

void MatchState::setStoredGame(int game, int a, int b) {
    if (game < 1 || game > MaxGames) {
        return;
    }
    scores[0][game - 1] = std::clamp(a, 0, MaxStoredPoints);
    scores[1][game - 1] = std::clamp(b, 0, MaxStoredPoints);
}

}  // namespace match
