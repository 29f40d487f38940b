// Time-outs taken at the markers and the countdown opener.
#include <QAction>

#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/ScreenPlacement.h"
#include "ui/untTimer/untTimer.h"

namespace {

// A side takes its one time-out of the match: recorded on disk first, so the
// marker stays hidden after a restart, then the countdown opens.
void takeTimeOut(Tfrmmain& board, const QString& key, QAction* sender) {
    if (board.IsScoringLocked()) {
        return;
    }
    board.ConfigFile->WriteBool(QStringLiteral("SYS"), key, true);
    // A failed flush has been reported; the time-out is taken in memory and
    // the next successful flush writes it, so the board shows it as taken.
    board.flushConfig();
    board.Action_pause1Execute(sender);
}

}  // namespace

void Tfrmmain::Action_pause1Execute(QObject* Sender) {
    CountdownMode = actionTag(Sender);
    if (frm_timer == nullptr) {
        frm_timer = new Tfrm_timer(this);
    }
    // From hidden this starts a count (the window's show handler); a window
    // already showing keeps its count and only comes to the front.
    const bool wasVisible = frm_timer->isVisible();
    coverScreen(frm_timer, boardScreen());
    if (wasVisible) {
        frm_timer->raise();
    }
    // Without a window manager a window shown is not made active by itself.
    frm_timer->activateWindow();
}

void Tfrmmain::T1Click(QObject*) {
    takeTimeOut(*this, QStringLiteral("Pause1"), Action_pause1);
}

void Tfrmmain::T2Click(QObject*) {
    takeTimeOut(*this, QStringLiteral("Pause2"), Action_pause2);
}
