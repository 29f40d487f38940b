// A second, deliberately plain statement of the match rules, written from the
// rules themselves and sharing no code with match::MatchState, so the two can
// be driven side by side and compared.
#pragma once

#include <QString>
#include <array>
#include <cstdlib>

struct RulesModel {
    // Settings.
    int bestOf = 7;
    bool sideAFirstInGame1 = true;

    // Match progress. Index 1..7 is the game number; 0 is unused.
    int game = 1;
    int pointsA = 0;
    int pointsB = 0;
    std::array<int, 8> finalA{};
    std::array<int, 8> finalB{};
    // Who won each finished game, noted once as the game is stored.
    std::array<bool, 8> wonByA{};
    // What the strip's labels show: a finished game's points, or whatever
    // they showed before (empty after a reset or on a fresh board).
    std::array<QString, 8> stripA{};
    std::array<QString, 8> stripB{};

    // Service.
    bool sideAServes = true;
    int pairPosition = 1;  // 1: next point is the first of a pair

    bool endsChanged = false;

    static bool gameWon(int a, int b) { return (a >= 11 || b >= 11) && std::abs(a - b) >= 2; }

    int gamesWon(bool sideA) const {
        int won = 0;
        for (int g = 1; g < game && g <= 7; ++g) {
            if (wonByA[g] == sideA) {
                ++won;
            }
        }
        return won;
    }

    bool matchWon() const {
        const int needed = (bestOf + 1) / 2;
        const int a = gamesWon(true);
        const int b = gamesWon(false);
        return (a >= needed && a > b) || (b >= needed && b > a);
    }

    bool locked() const { return gameWon(pointsA, pointsB) || matchWon(); }

    bool sideAServesFirstIn(int g) const { return sideAFirstInGame1 == (g % 2 == 1); }

    bool changeServer() {
        if (locked()) {
            return false;
        }
        sideAServes = !sideAServes;
        return true;
    }

    bool addPoint(bool sideA) {
        if (locked()) {
            return false;
        }
        ++(sideA ? pointsA : pointsB);
        if (pointsA >= 10 && pointsB >= 10) {
            changeServer();  // refused on the deciding point
        } else if (++pairPosition == 3) {
            pairPosition = 1;
            changeServer();
        }
        return true;
    }

    bool removePoint(bool sideA) {
        int& points = sideA ? pointsA : pointsB;
        if (points == 0) {
            return false;
        }
        --points;
        return true;
    }

    // True when the game moved on; the rest countdown then follows unless
    // the match is over.
    bool nextGame() {
        if (!gameWon(pointsA, pointsB) || game > 7) {
            return false;
        }
        finalA[game] = pointsA;
        finalB[game] = pointsB;
        wonByA[game] = pointsA > pointsB;
        stripA[game] = QString::number(pointsA);
        stripB[game] = QString::number(pointsB);
        pointsA = pointsB = 0;
        ++game;
        sideAServes = sideAServesFirstIn(game);
        pairPosition = 1;
        return true;
    }

    void reset() {
        game = 1;
        pointsA = pointsB = 0;
        finalA.fill(0);
        finalB.fill(0);
        wonByA.fill(false);
        stripA.fill(QString());
        stripB.fill(QString());
        sideAServes = sideAServesFirstIn(1);
        pairPosition = 1;
    }

    // The settings dialog's OK: the match length and the first server take
    // effect at once; the current game's first server is shown again and
    // the pair position is kept.
    void applySettings(int mode, bool sideAFirst) {
        bestOf = 2 * mode + 3;
        sideAFirstInGame1 = sideAFirst;
        sideAServes = sideAServesFirstIn(game);
    }

    // A new board on the same file: the current game from its start, the
    // finished games as stored, the normal arrangement.
    void restart() {
        pointsA = pointsB = 0;
        sideAServes = sideAServesFirstIn(game);
        pairPosition = 1;
        endsChanged = false;
        for (int g = 1; g <= 7; ++g) {
            const bool finished = g < game;
            stripA[g] = finished ? QString::number(finalA[g]) : QString();
            stripB[g] = finished ? QString::number(finalB[g]) : QString();
        }
    }
};
