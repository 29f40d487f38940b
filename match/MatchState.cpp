/*
 * Applies the scoring rules to a single state object. A point goes through the lock check, then
 * the count, then the serve rotation; once the game is decided, nextGame stores it, recounts the
 * games won and sets the next server. The lock is not stored but worked out from the current
 * points and the games-won tally, so taking a point back can lift it.
 */
#include "match/MatchState.h"

#include <algorithm>
#include <cstdlib>

namespace match {

// 11-9 and 12-10 are decided, 11-10 is not.
bool IsDecidedGame(int a, int b) {
    return (a >= PointsToWinGame || b >= PointsToWinGame) && std::abs(a - b) >= 2;
}

int ClampMode(int mode) {
    return std::clamp(mode, ShortestMode, LongestMode);
}

int GamesForMode(int mode) {
    return 2 * ClampMode(mode) + 3;
}

int MatchState::score(Side side, int game) const {
    if (game < 1 || game > MaxGames) {
        return 0;
    }
    return m_scores[index(side)][game - 1];
}

bool MatchState::isMatchDecided() const {
    const int needed = gamesNeeded();
    const int a = GamesWonA();
    const int b = GamesWonB();
    // Both sides can reach the needed number if the mode is shortened after games were stored:
    // with 2 needed, 3-2 is decided but 2-2 is not.
    return (a >= needed && a > b) || (b >= needed && b > a);
}

bool MatchState::IsScoringLocked() const {
    return IsDecidedGame(S_A(), S_B()) || isMatchDecided();
}

bool MatchState::isGameFinished(int game) const {
    return game >= 1 && game <= MaxGames && game < m_curGame;
}

Side MatchState::winner(int game) const {
    return score(Side::A, game) > score(Side::B, game) ? Side::A : Side::B;
}

bool MatchState::addPoint(Side side) {
    if (IsScoringLocked()) {
        return false;
    }
    int& points = m_points[index(side)];
    // A hand-edited file can start a game near the cap; never overflow.
    if (points >= MaxStoredPoints) {
        return false;
    }
    ++points;
    AdvanceServeRotation();
    return true;
}

bool MatchState::removePoint(Side side) {
    // The server and the serve counter stay as they are; the rotation is not wound back.
    int& points = m_points[index(side)];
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
    m_server = m_server == Side::A ? Side::B : Side::A;
    return true;
}

void MatchState::AdvanceServeRotation() {
    // The point that makes it 10-10 already passes the serve, and the counter stays untouched from
    // here on.
    if (S_A() >= DeuceServeThreshold && S_B() >= DeuceServeThreshold) {
        Action_fqq();
        return;
    }
    ++m_serveCounter;
    // From 1, the first point gives 2 and the second gives 3, which wraps to 1 and passes the
    // serve: two points each.
    if (m_serveCounter >= 3) {
        m_serveCounter = 1;
        // Refused on the point that decides the game: the lock is already on.
        Action_fqq();
    }
}

bool MatchState::nextGame() {
    // The second test also keeps the index m_curGame - 1 inside the seven stored games.
    if (!IsDecidedGame(S_A(), S_B()) || m_curGame > MaxGames) {
        return false;
    }
    m_scores[0][m_curGame - 1] = S_A();
    m_scores[1][m_curGame - 1] = S_B();
    m_points = {};
    ++m_curGame;
    RecountGamesWon();
    // Must follow the increment, since the first server depends on whether m_curGame is odd.
    SetServeForGame();
    m_serveCounter = 1;
    return true;
}

// The mode and the first-server choice survive a reset.
void MatchState::ResetMatch() {
    m_curGame = 1;
    m_points = {};
    m_gamesWon = {};
    for (auto& row : m_scores) {
        row.fill(0);
    }
    m_timeOutTaken = {};
    SetServeForGame();
    m_serveCounter = 1;
}

void MatchState::RecountGamesWon() {
    m_gamesWon = {};
    for (int g = 1; g <= MaxGames; ++g) {
        if (IsDecidedGame(score(Side::A, g), score(Side::B, g))) {
            ++m_gamesWon[index(winner(g))];
        }
    }
}

void MatchState::SetServeForGame() {
    const bool odd = m_curGame % 2 != 0;
    // With the flag true, A starts odd games and B even ones; false swaps them.
    m_server = m_firstServeSide1 == odd ? Side::A : Side::B;
}

bool MatchState::takeTimeOut(Side side) {
    if (IsScoringLocked()) {
        return false;
    }
    m_timeOutTaken[index(side)] = true;
    return true;
}

void MatchState::setCurGame(int game) {
    m_curGame = std::clamp(game, 1, LastGameNumber);
}

void MatchState::setPoints(int a, int b) {
    m_points = {std::clamp(a, 0, MaxStoredPoints), std::clamp(b, 0, MaxStoredPoints)};
}

// Leaves the games-won tally stale: call RecountGamesWon after storing.
void MatchState::setStoredGame(int game, int a, int b) {
    if (game < 1 || game > MaxGames) {
        return;
    }
    m_scores[0][game - 1] = std::clamp(a, 0, MaxStoredPoints);
    m_scores[1][game - 1] = std::clamp(b, 0, MaxStoredPoints);
}

}  // namespace match
