/*
 * Copies the board's settings out of an open store into one plain value, which the caller then
 * owns. Four small lambdas, one per value type, bind the store and the Board reader, so each line
 * below only pairs a field with its key.
 */
#include "config/BoardSettings.h"

#include "config/KeyTable.h"

namespace config {

BoardSettings readBoardSettings(const IniFile& store) {
    auto number = [&](const Key& key) { return readInteger(store, key, Reader::Board); };
    auto colour = [&](const Key& key) { return readColor(store, key, Reader::Board); };
    auto text = [&](const Key& key) { return readText(store, key, Reader::Board); };
    auto flag = [&](const Key& key) { return readBool(store, key, Reader::Board); };
    // Every field is assigned below, so the struct's own initialisers never stand in for a missing
    // key; a field added later needs its line here too.
    BoardSettings s;
    s.pauseSeconds = number(keys::PauseSeconds);
    s.restSeconds = number(keys::RestSeconds);
    s.mode = number(keys::Mode);
    s.curGame = number(keys::CurGame);
    s.background = colour(keys::Color);
    s.term1 = text(keys::Term1);
    s.term2 = text(keys::Term2);
    s.name1 = text(keys::Name1);
    s.name2 = text(keys::Name2);
    s.matchName = text(keys::MatchName);
    // Order matters: positions 0 to 3 are the weights of grid rows 0, 2, 4 and 6.
    s.rowPercents = {number(keys::Percent1), number(keys::Percent2), number(keys::Percent3),
                     number(keys::Percent4)};
    s.frame = colour(keys::ColorFrame);
    s.sizeTerm = number(keys::SizeTerm);
    s.sizePerson = number(keys::SizePerson);
    s.sizeBJ = number(keys::SizeBJ);
    s.sizeScore = number(keys::SizeScore);
    s.sizeT = number(keys::SizeT);
    s.sizeBottom = number(keys::SizeBottom);
    s.font = colour(keys::ColorFont);
    s.term = colour(keys::ColorTerm);
    s.person = colour(keys::ColorPerson);
    s.gamesWon = colour(keys::ColorBJ);
    s.score = colour(keys::ColorScore);
    s.serve = colour(keys::ColorServe);
    s.win = colour(keys::ColorWin);
    s.gamesWonBack = colour(keys::ColorBJBack);
    s.line = colour(keys::ColorLine);
    s.timeOutTakenA = flag(keys::Pause1);
    s.timeOutTakenB = flag(keys::Pause2);
    s.firstServeSide1 = flag(keys::FirstServe);
    return s;
}

}  // namespace config
