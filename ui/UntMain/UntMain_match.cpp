// Points, next game, reset and the serve circles: each handler asks the
// engine, then shows the engine's state. Loading and saving the match
// progress in the configuration file.
#include <QAction>

#include "ui/UntMain/UntMain.h"

#include <utility>
#include "ui/toolkit/services/MessageBoxes.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::showErrorBox;
using toolkit::TagLabel;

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
    // The board shows the new game before any error box can come up, so it
    // never shows a state that is no longer in memory.
    Refresh_Scores_Game();
    showServer();
    // A failed save has been reported and ends next game here: no rest
    // countdown. Memory keeps the game, so the next flush writes it.
    if (!SaveMatchState() || match.isMatchDecided()) {
        return;
    }
    openCountdown(3);
}

void Tfrmmain::ResetMatch() {
    match.ResetMatch();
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
    // A failed save has been reported and ends the reset before its second
    // save; memory holds the whole reset for the next flush.
    if (!reportSave(record.saveReset(match))) {
        return;
    }
    Action_pause1->setEnabled(true);
    Action_pause2->setEnabled(true);
}

void Tfrmmain::LoadMatchState() {
    record.load(match);
    SetBottomVisible();
    Refresh_Scores_Game();
}

bool Tfrmmain::SaveMatchState() {
    return reportSave(record.save(match));
}

void Tfrmmain::SetServeForGame() {
    match.SetServeForGame();
    showServer();
}

void Tfrmmain::showServer() {
    Light1->setVisible(match.server() == Side::A);
    Light2->setVisible(match.server() == Side::B);
}

bool Tfrmmain::reportSave(const config::SaveResult& result) {
    if (!result.ok()) {
        // A command given from afar hears of it before the box holds the
        // board.
        if (m_commandSaveFailed)
            std::exchange(m_commandSaveFailed, nullptr)(result.reason());
        showErrorBox(this, result.reason());
    }
    return result.ok();
}
