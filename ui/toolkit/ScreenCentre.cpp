#include "ui/toolkit/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget* window, const QWidget* anchor) {
    const QScreen* screen = anchor ? anchor->screen() : window->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;  // no display known: leave the window system to place it
    }
    // move() places the frame of a top-level window, so centre the frame.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
