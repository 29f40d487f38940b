// Following the board's screen: at start-up the board takes the primary
// screen, and after every change of the screens (a new resolution, a monitor
// plugged in, unplugged, moved or made primary) it covers that screen again,
// laid out for the new size. The serve circles keep their size.
#include <QGuiApplication>
#include <QScreen>

#include "ui/UntInfo/UntInfo.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/windows/ScreenCentre.h"
#include "ui/toolkit/windows/ScreenPlacement.h"
#include "ui/toolkit/windows/ScreenWatch.h"
#include "ui/untTimer/untTimer.h"

using toolkit::boardScreen;
using toolkit::centreOnScreen;
using toolkit::placeOnScreen;
using toolkit::ScreenWatch;

namespace {

bool wholeOnAScreen(const QWidget* window) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(window->frameGeometry()))
            return true;
    }
    return false;
}

}  // namespace

void Tfrmmain::takeBoardScreen() {
    // The top-left corner and the size of the board's screen, which need not
    // start at (0, 0) when there are several monitors.
    placeOnScreen(this, boardScreen());
    if (m_screens == nullptr) {
        m_screens = new ScreenWatch(this);
        connect(m_screens, &ScreenWatch::settled, this, &Tfrmmain::followScreens);
        // A logout or shutdown asks no question the operator could answer.
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this] { m_sessionEnding = true; });
    }
}

void Tfrmmain::followScreens() {
    QScreen* screen = boardScreen();
    if (screen == nullptr)
        return;
    placeOnScreen(this, screen);
    if (frm_timer != nullptr && frm_timer->isVisible())
        placeOnScreen(frm_timer, screen);
    for (QWidget* window : {static_cast<QWidget*>(frm_set), static_cast<QWidget*>(frm_info)}) {
        if (window == nullptr || !window->isVisible())
            continue;
        // A window whose screen stayed keeps the place the operator gave it.
        if (m_screens->screenWentOrShrank(window) || !wholeOnAScreen(window))
            centreOnScreen(window, screen);
    }
}
