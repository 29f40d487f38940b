#include "ui/toolkit/windows/ScreenCentre.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/toolkit/windows/ScreenPlacement.h"

namespace toolkit {

namespace {

constexpr int PollMs = 50;
constexpr int PollLimitMs = 3000;

void moveFrameToCentre(QWidget* window, const QScreen* screen) {
    // move() places the frame of a top-level window, so centre the frame.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// A window manager adds its frame a moment after the window is mapped, and
// X11 tells no event when it does. Until then the frame is taken as the
// client area, and the window would sit half a title bar low; so look again
// for a short while and centre once more when the frame appears.
void centreAgainWhenFramed(QWidget* window, const QScreen* screen) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || !window->isVisible() || !handle->frameMargins().isNull()) {
        return;
    }
    auto* poll = new QTimer(window);
    QPointer<const QScreen> target(screen);
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, window, [=] {
        *elapsed += PollMs;
        const bool framed = !handle->frameMargins().isNull();
        if (framed && target) {
            moveFrameToCentre(window, target);
        }
        if (framed || *elapsed >= PollLimitMs || !window->isVisible()) {
            poll->deleteLater();
        }
    });
    poll->start(PollMs);
}

}  // namespace

void centreOnScreen(QWidget* window, const QScreen* screen) {
    if (screen == nullptr) {
        return;  // no display known: leave the window system to place it
    }
    moveFrameToCentre(window, screen);
    centreAgainWhenFramed(window, screen);
}

void centreOnScreen(QWidget* window, const QWidget* anchor) {
    // The board's windows open on the board's screen, whichever monitor
    // holds the mouse or the window manager's focus.
    const QScreen* screen = anchor ? anchor->screen() : boardScreen();
    centreOnScreen(window, screen ? screen : boardScreen());
}

}  // namespace toolkit
