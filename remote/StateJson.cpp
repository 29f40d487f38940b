/*
 * Turns a BoardState into the compact JSON text sent to clients, and tells whether two states show
 * the same board. toJson() builds the nested objects and arrays first and joins them at the end,
 * writing null where a countdown, its side or a block is absent. sameBoard() stands apart and
 * works on the fields directly.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "remote/BoardState.h"

namespace remote {

namespace {

QString sideName(char side) {
    return QString(QChar(side));
}

QJsonObject sideJson(const SideState& side) {
    return {{"name", side.name},
            {"team", side.team},
            {"games", side.games},
            {"points", side.points},
            {"timeoutLeft", side.timeoutLeft}};
}

}  // namespace

// version and blocked take no part, so states that differ only there count as the same.
bool BoardState::sameBoard(const BoardState& other) const {
    // Works on a copy and zeroes the seconds, so 12 and 11 seconds left compare equal, while a
    // countdown that starts or ends still makes a difference.
    auto ticksAside = [](std::optional<Countdown> c) {
        if (c)
            c->secondsLeft = 0;
        return c;
    };
    return matchName == other.matchName && a == other.a && b == other.b && bestOf == other.bestOf &&
           game == other.game && server == other.server && finished == other.finished &&
           gameDecided == other.gameDecided && matchOver == other.matchOver &&
           endsChanged == other.endsChanged && rowPercents == other.rowPercents &&
           screenWidth == other.screenWidth && screenHeight == other.screenHeight &&
           fontSizes == other.fontSizes && colors == other.colors &&
           ticksAside(countdown) == ticksAside(other.countdown);
}

std::string toJson(const BoardState& state) {
    QJsonArray finished;
    // Keeps the order of the games; one won 11 to 7 by side A becomes {"A":11,"B":7,"winner":"A"}.
    for (const FinishedGame& g : state.finished)
        finished.append(QJsonObject{{"A", g.a}, {"B", g.b}, {"winner", sideName(g.winner)}});
    QJsonArray rows;
    for (int percent : state.rowPercents)
        rows.append(percent);
    QJsonObject sizes;
    for (const auto& [name, size] : state.fontSizes)
        sizes.insert(name, size);
    QJsonObject colors;
    for (const auto& [name, color] : state.colors)
        colors.insert(name, color);
    // Stays null when no countdown runs, so the key is present either way.
    QJsonValue countdown = QJsonValue::Null;
    if (state.countdown) {
        const Countdown& c = *state.countdown;
        countdown = QJsonObject{
            {"kind", c.kind == Countdown::Kind::Timeout ? "timeout" : "rest"},
            {"side", c.side != 0 ? QJsonValue(sideName(c.side)) : QJsonValue(QJsonValue::Null)},
            {"secondsLeft", c.secondsLeft}};
    }
    const QJsonObject object{
        // Exact in a double up to 2^53, far beyond any match.
        {"version", double(state.version)},
        {"matchName", state.matchName},
        {"A", sideJson(state.a)},
        {"B", sideJson(state.b)},
        {"bestOf", state.bestOf},
        {"game", state.game},
        {"server", sideName(state.server)},
        {"finished", finished},
        {"gameDecided", state.gameDecided},
        {"matchOver", state.matchOver},
        {"endsChanged", state.endsChanged},
        {"layout", QJsonObject{{"rowPercents", rows}, {"fontSizes", sizes}}},
        {"screen", QJsonObject{{"width", state.screenWidth}, {"height", state.screenHeight}}},
        {"colors", colors},
        {"countdown", countdown},
        {"blocked",
         state.blocked.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(state.blocked)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace remote
