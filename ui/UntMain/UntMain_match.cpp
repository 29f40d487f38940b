// Points, next game, reset and the serve circles: each handler asks the
// engine, then shows the engine's state. Loading and saving the match
// progress in the configuration file.
#include <QAction>

#include "config/KeyTable.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/services/MessageBoxes.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::showErrorBox;
using toolkit::TagLabel;

namespace keys = config::keys;
using match::Side;

void Tfrmmain::Act_A_incExecute(QObject* Sender) {
    // One handler for both sides: data 1 is side A, anything else side B.
    const Side side = actionTag(Sender) == 1 ? Side::A : Side::B;
    if (!match.addPoint(side)) {
        return;
    }
    TagLabel* points = side == Side::A ? s1 : s2;
    points->setText(QString::number(match.points(side)));
    showServer();
}

void Tfrmmain::Act_A_decExecute(QObject*) {
    if (match.removePoint(Side::A)) {
        s1->setText(QString::number(match.S_A()));
    }
}

void Tfrmmain::Act_B_decExecute(QObject*) {
    if (match.removePoint(Side::B)) {
        s2->setText(QString::number(match.S_B()));
    }
}

void Tfrmmain::Action_fqqExecute(QObject*) {
    if (match.Action_fqq()) {
        showServer();
    }
}

void Tfrmmain::Action_NextJuExecute(QObject*) {
    // The engine stores the game, recounts and restarts the serve rotation.
    if (!match.nextGame()) {
        return;
    }
    writeMatchState();
    // The board shows the new game before any error box can come up, so it
    // never shows a state that is no longer in memory.
    Refresh_Scores_Game();
    showServer();
    // A failed save has been reported and ends next game here: no rest
    // countdown. Memory keeps the game, so the next flush writes it.
    if (!flushConfig() || match.isMatchDecided()) {
        return;
    }
    openCountdown(3);
}

void Tfrmmain::ResetMatch() {
    match.ResetMatch();
    writeMatchState();
    // Both markers' keys go with the first flush, so a file written by either
    // flush holds a whole reset: no new match starts with a time-out used.
    ConfigFile->WriteBool(keys::Section, keys::Pause1.name, match.timeOutTaken(Side::A));
    ConfigFile->WriteBool(keys::Section, keys::Pause2.name, match.timeOutTaken(Side::B));
    // As at next game, the board shows the new match before any error box.
    for (TagLabel* label : labelsA) {
        label->clear();
    }
    for (TagLabel* label : labelsB) {
        label->clear();
    }
    Refresh_Scores_Game();
    showServer();
    showTimeOutMarkers();
    // A failed save has been reported and ends the reset here, before its
    // second save; memory holds the whole reset for the next flush.
    if (!flushConfig()) {
        return;
    }
    if (!flushConfig()) {
        return;
    }
    Action_pause1->setEnabled(true);
    Action_pause2->setEnabled(true);
}

void Tfrmmain::LoadMatchState() {
    using config::Reader;
    const int a = config::readInteger(*ConfigFile, keys::Score1, Reader::Board);
    const int b = config::readInteger(*ConfigFile, keys::Score2, Reader::Board);
    match.setPoints(a, b);
    for (int g = 1; g <= match::MaxGames; ++g) {
        const int gameA = config::readInteger(*ConfigFile, keys::ScoreGame, Reader::Board,
                                              keys::scoreGame(g, 'A'));
        const int gameB = config::readInteger(*ConfigFile, keys::ScoreGame, Reader::Board,
                                              keys::scoreGame(g, 'B'));
        match.setStoredGame(g, gameA, gameB);
    }
    match.RecountGamesWon();
    SetBottomVisible();
    Refresh_Scores_Game();
}

void Tfrmmain::writeMatchState() {
    ConfigFile->WriteInteger(keys::Section, keys::CurGame.name, match.cur_Game());
    ConfigFile->WriteInteger(keys::Section, keys::Score1.name, match.S_A());
    ConfigFile->WriteInteger(keys::Section, keys::Score2.name, match.S_B());
    for (int g = 1; g <= match::MaxGames; ++g) {
        ConfigFile->WriteInteger(keys::Section, keys::scoreGame(g, 'A'), match.score(Side::A, g));
        ConfigFile->WriteInteger(keys::Section, keys::scoreGame(g, 'B'), match.score(Side::B, g));
    }
}

bool Tfrmmain::SaveMatchState() {
    writeMatchState();
    return flushConfig();
}

void Tfrmmain::SetServeForGame() {
    match.SetServeForGame();
    showServer();
}

void Tfrmmain::showServer() {
    Light1->setVisible(match.server() == Side::A);
    Light2->setVisible(match.server() == Side::B);
}

bool Tfrmmain::flushConfig() {
    if (const std::optional<QString> error = ConfigFile->flush()) {
        showErrorBox(this, *error);
        return false;
    }
    if (m_afterFlush)
        m_afterFlush();
    return true;
}
