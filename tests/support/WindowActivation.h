// Making a window the active one in a test: without a window manager nothing
// activates a window that is shown, so the test does it and waits.
#pragma once

#include <QTest>
#include <QWidget>

// Shows `window` as the program shows it and waits until it is active: the
// program itself, or the window manager, must activate it.
inline bool showAndWaitActive(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowActive(window);
}

// Shows (when hidden), raises and activates `window`; true once it is active.
inline bool activateAndWait(QWidget* window) {
    if (!window->isVisible()) {
        window->show();
    }
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
