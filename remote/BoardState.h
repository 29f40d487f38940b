// What the network shows of the board: one value, copied to the network
// thread, never a reference into the board. Sides are A and B as the match
// knows them, whichever half of the screen they are drawn on.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace remote {

struct SideState {
    QString name, team;
    int games = 0;
    int points = 0;
    bool timeoutLeft = true;
    bool operator==(const SideState&) const = default;
};

struct FinishedGame {
    int a = 0, b = 0;
    char winner = 'A';
    bool operator==(const FinishedGame&) const = default;
};

struct Countdown {
    enum class Kind { Timeout, Rest } kind = Kind::Rest;
    char side = 0;  // 'A', 'B' or 0 for none
    int secondsLeft = 0;
    bool operator==(const Countdown&) const = default;
};

struct BoardState {
    // Grows with every change but the countdown's ticks.
    std::uint64_t version = 0;
    QString matchName;
    SideState a, b;
    int bestOf = 5;
    int game = 1;
    char server = 'A';
    QList<FinishedGame> finished;
    bool gameDecided = false;
    bool matchOver = false;
    bool endsChanged = false;
    std::array<int, 4> rowPercents{};
    // The board's window in pixels, which its font sizes are given in.
    int screenWidth = 0, screenHeight = 0;
    // In the wire format's order.
    QList<QPair<QString, int>> fontSizes;
    QList<QPair<QString, QString>> colors;
    std::optional<Countdown> countdown;
    // "box", "settings", "countdown", or empty when commands reach the board.
    QString blocked;

    // Everything equal but the version, the countdown's seconds and what
    // blocks commands: a change here is a new version. A box opening
    // changes nothing the board shows, so a device's version stays good
    // and its command is refused for the box, not as stale.
    bool sameBoard(const BoardState& other) const;
};

// The state as the wire format's JSON object (UTF-8).
std::string toJson(const BoardState& state);

}  // namespace remote
