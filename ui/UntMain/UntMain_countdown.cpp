// Time-outs taken at the markers and the countdown opener.
#include <QAction>

#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/toolkit/windows/ScreenPlacement.h"
#include "ui/untTimer/untTimer.h"

using toolkit::boardScreen;
using toolkit::coverScreen;

using match::Side;

namespace {

// Countdown modes: a side's time-out or the rest between games. Any int is
// a Mode, so a value none of them names reaches the switch below.
enum Mode : int { TimeOutA = 1, TimeOutB = 2, Rest = 3 };

}  // namespace

void Tfrmmain::takeTimeOut(Side side) {
    if (!match.takeTimeOut(side)) {
        return;
    }
    // Recorded on disk first, so the marker stays hidden after a restart.
    // A failed save has been reported and ends the time-out here: no
    // countdown, so the marker stays and a second click tries again. Memory
    // keeps the key for the next flush.
    if (!reportSave(record.saveTimeOut(match, side))) {
        return;
    }
    Action_pause1Execute(side == Side::A ? Action_pause1 : Action_pause2);
}

void Tfrmmain::Action_pause1Execute(QObject* Sender) {
    openCountdown(actionTag(Sender));
}

void Tfrmmain::openCountdown(int mode) {
    if (frm_timer == nullptr || !frm_timer->isVisible())
        m_countdownMode = mode;
    if (frm_timer == nullptr) {
        frm_timer = new Tfrm_timer(*ConfigFile, this);
        connect(frm_timer, &Tfrm_timer::timeOutShown, this, &Tfrmmain::timeOutShown);
    }
    // From hidden this starts a count with what the mode gives; a window
    // already showing keeps its count and only comes to the front.
    const bool wasVisible = frm_timer->isVisible();
    if (!wasVisible) {
        // Any other mode changes nothing: the window shows what it showed last.
        switch (static_cast<Mode>(mode)) {
            case TimeOutA:
            case TimeOutB:
                frm_timer->setNextCount(QStringLiteral("T"), PauseSeconds, mode);
                break;
            case Rest:
                frm_timer->setNextCount(QStringLiteral("R"), RestSeconds, 0);
                break;
        }
    }
    coverScreen(frm_timer, boardScreen());
    if (wasVisible) {
        frm_timer->raise();
    }
    // Without a window manager a window shown is not made active by itself.
    frm_timer->activateWindow();
}

void Tfrmmain::showTimeOutMarkers() {
    // A side's marker disappears once its time-out has been taken.
    T1->setVisible(!match.timeOutTaken(Side::A));
    T2->setVisible(!match.timeOutTaken(Side::B));
}

void Tfrmmain::timeOutShown(int side) {
    (side == TimeOutA ? T1 : T2)->hide();
}

void Tfrmmain::T1Click(QObject*) {
    takeTimeOut(Side::A);
    emit boardChanged();
}

void Tfrmmain::T2Click(QObject*) {
    takeTimeOut(Side::B);
    emit boardChanged();
}
