// What the board shows, as plain values, for views of it outside the
// window (the program's entry hands it to the network part).
#pragma once

#include <QList>
#include <QString>
#include <array>

struct BoardView {
    struct Side {
        QString name, team;
        int games = 0, points = 0;
        bool timeoutLeft = true;
        bool operator==(const Side&) const = default;
    };
    struct Game {
        int a = 0, b = 0;
        bool winnerA = false;
        bool operator==(const Game&) const = default;
    };
    enum class Countdown { None, TimeoutA, TimeoutB, Rest };
    enum class Blocked { None, Box, Settings, Countdown };

    QString matchName;
    Side a, b;
    int bestOf = 5, game = 1;
    bool serverA = true;
    QList<Game> finished;
    bool gameDecided = false, matchOver = false, endsChanged = false;
    std::array<int, 4> rowPercents{};
    // The board's size in pixels: its font sizes are pixels of it.
    int width = 0, height = 0;
    int sizeTerm = 0, sizePerson = 0, sizeGames = 0, sizeScore = 0, sizeTimeout = 0, sizeStrip = 0,
        sizeTimer = 0;
    // ARGB
    quint32 background = 0, font = 0, frame = 0, term = 0, person = 0, games = 0, score = 0,
            serve = 0, win = 0, gamesBack = 0, line = 0;
    Countdown countdown = Countdown::None;
    int secondsLeft = 0;
    Blocked blocked = Blocked::None;
    bool operator==(const BoardView&) const = default;
};

// The answer to a command given by name (see Tfrmmain::runNamedCommand).
struct CommandOutcome {
    enum class Kind { Done, Blocked, Refused, SaveFailed, Unknown } kind = Kind::Done;
    // Blocked: "box", "settings" or "countdown"; otherwise the text to show.
    QString reason;
};
