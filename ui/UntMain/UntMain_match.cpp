// Points, next game, reset and the serve circles: each handler asks the
// engine, then shows the engine's state. Loading and saving the match
// progress in the configuration file.
#include <QAction>

#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Shapes.h"

namespace {

const QString Sys = QStringLiteral("SYS");

QString gameKey(int game, char side) {
    return QStringLiteral("Score_Game%1%2").arg(game).arg(QLatin1Char(side));
}

}  // namespace

void Tfrmmain::Act_A_incExecute(QObject* Sender) {
    // One handler for both sides: tag 1 is side A, any other tag side B.
    const bool sideA = actionTag(Sender) == 1;
    if (!match.addPoint(sideA ? match::Side::A : match::Side::B)) {
        return;
    }
    if (sideA) {
        s1->setText(QString::number(match.S_A));
    } else {
        s2->setText(QString::number(match.S_B));
    }
    showServer();
}

void Tfrmmain::Act_A_decExecute(QObject*) {
    if (match.removePoint(match::Side::A)) {
        s1->setText(QString::number(match.S_A));
    }
}

void Tfrmmain::Act_B_decExecute(QObject*) {
    if (match.removePoint(match::Side::B)) {
        s2->setText(QString::number(match.S_B));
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
    // A failed save has been reported; the game has moved on in memory and
    // the board shows it, so the next flush writes it.
    flushConfig();
    if (match.isMatchDecided()) {
        return;
    }
    // The countdown opener takes its mode from the sender's tag: 3 is the
    // rest between games.
    setActionTag(Action_rest, 3);
    Action_pause1Execute(Action_rest);
    setActionTag(Action_rest, 0);
}

void Tfrmmain::ResetMatch() {
    match.ResetMatch();
    writeMatchState();
    // Both markers' keys go with the first flush, so a file written by either
    // flush holds a whole reset: no new match starts with a time-out used.
    ConfigFile->WriteBool(Sys, QStringLiteral("Pause1"), false);
    ConfigFile->WriteBool(Sys, QStringLiteral("Pause2"), false);
    const bool saved = flushConfig();
    for (TagLabel* label : labelsA) {
        label->clear();
    }
    for (TagLabel* label : labelsB) {
        label->clear();
    }
    Refresh_Scores_Game();
    showServer();
    T1->setVisible(true);
    T2->setVisible(true);
    if (saved) {
        flushConfig();
    } else {
        // The operator has just been told the file cannot be written; a
        // second box for the same fault would say nothing new.
        static_cast<void>(ConfigFile->flush());
    }
    Action_pause1->setEnabled(true);
    Action_pause2->setEnabled(true);
}

void Tfrmmain::LoadMatchState() {
    const int a = ConfigFile->ReadInteger(Sys, QStringLiteral("Score1"), 0);
    const int b = ConfigFile->ReadInteger(Sys, QStringLiteral("Score2"), 0);
    match.setPoints(a, b);
    for (int g = 1; g <= match::MaxGames; ++g) {
        const int gameA = ConfigFile->ReadInteger(Sys, gameKey(g, 'A'), 0);
        const int gameB = ConfigFile->ReadInteger(Sys, gameKey(g, 'B'), 0);
        match.setStoredGame(g, gameA, gameB);
    }
    match.RecountGamesWon();
    SetBottomVisible();
    Refresh_Scores_Game();
}

void Tfrmmain::writeMatchState() {
    ConfigFile->WriteInteger(Sys, QStringLiteral("cur_Game"), match.cur_Game);
    ConfigFile->WriteInteger(Sys, QStringLiteral("Score1"), match.S_A);
    ConfigFile->WriteInteger(Sys, QStringLiteral("Score2"), match.S_B);
    for (int g = 1; g <= match::MaxGames; ++g) {
        ConfigFile->WriteInteger(Sys, gameKey(g, 'A'), match.scores[0][g - 1]);
        ConfigFile->WriteInteger(Sys, gameKey(g, 'B'), match.scores[1][g - 1]);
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
    Light1->setVisible(match.light1);
    Light2->setVisible(!match.light1);
}

bool Tfrmmain::flushConfig() {
    if (const std::optional<QString> error = ConfigFile->flush()) {
        showErrorBox(this, *error);
        return false;
    }
    emit configFlushed();
    return true;
}
