#include "app/BringToFront.h"

#include <QApplication>
#include <QWidget>

void bringToFront(QWidget& board) {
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
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        keyboard = modal;
    }
    takeFront(*keyboard);
}
