/*
 * Rebuilds the window stack from the board up: each raise covers the one before, so the last
 * window raised gets the keyboard.
 */
#include "app/BringToFront.h"

#include <QApplication>
#include <QWidget>

#include "app/BringToFront_platform.h"

void bringToFront(QWidget& board) {
    // Clears only the minimised bit, so a full-screen board comes back full-screen.
    board.setWindowState(board.windowState() & ~Qt::WindowMinimized);
    board.raise();
    QWidget* keyboard = &board;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window == &board || !window->isVisible() || window->isMinimized() ||
            window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        window->raise();
        keyboard = window;
    }
    // Raised last, since the loop may have put a window it blocks above it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        keyboard = modal;
    }
    bring_to_front::platform::takeFront(*keyboard);
}
