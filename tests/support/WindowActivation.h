// Making a window the active one in a test: without a window manager nothing
// activates a window that is shown, so the test does it and waits.
#pragma once

#include <QTest>
#include <QWidget>

// Shows (when hidden), raises and activates `window`; true once it is active.
inline bool activateAndWait(QWidget* window) {
    if (!window->isVisible()) {
        window->show();
    }
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
