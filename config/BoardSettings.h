// The settings the board applies, read from the store in one value: each key
// through the key table with the board's own default. Reading never writes.
#pragma once

#include <QString>
#include <array>

namespace config {

class IniFile;

struct BoardSettings {
    int pauseSeconds = 0;
    int restSeconds = 0;
    int mode = 0;
    int curGame = 0;
    QString term1, term2, name1, name2, matchName;
    // The weights of the grid's rows 0, 2, 4 and 6, as the file has them.
    std::array<int, 4> rowPercents{};
    int sizeTerm = 0, sizePerson = 0, sizeBJ = 0, sizeScore = 0, sizeT = 0, sizeBottom = 0;
    // ARGB colours.
    quint32 background = 0, font = 0, frame = 0, term = 0, person = 0, gamesWon = 0, score = 0,
            serve = 0, win = 0, gamesWonBack = 0, line = 0;
    bool timeOutTakenA = false, timeOutTakenB = false;
    bool firstServeSide1 = true;
};

BoardSettings readBoardSettings(const IniFile& store);

}  // namespace config
