#include "ui/toolkit/windows/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace toolkit {

namespace {

bool isWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Whether a maximised window covers the whole screen: it does when no panel
// takes part of the screen away from the work area. A Wayland compositor
// tells no client where its panels are, so there only the full-screen state
// is sure to cover them.
bool maximisedCoversScreen(const QScreen* screen) {
    if (isWayland()) {
        return false;
    }
    return screen->availableGeometry() == screen->geometry();
}

}  // namespace

QScreen* boardScreen() {
    return QGuiApplication::primaryScreen();
}

void placeOnScreen(QWidget* window, QScreen* screen) {
    if (screen == nullptr) {
        return;  // no screen known: the window keeps the size it has
    }
    if (window->isVisible()) {
        if (isWayland() ||
            (window->screen() == screen && window->frameGeometry() == screen->geometry())) {
            return;
        }
        // Moved to the screen first, so Qt sizes it by that screen's scale.
        if (QWindow* handle = window->windowHandle()) {
            handle->setScreen(screen);
        }
    }
    window->setGeometry(screen->geometry());
}

void coverScreen(QWidget* window, QScreen* screen) {
    if (window->isVisible()) {
        placeOnScreen(window, screen);
        return;
    }
    if (screen == nullptr) {
        window->showMaximized();
        return;
    }
    // Without a window manager nothing maximises the window; the geometry
    // set here is what it gets. With one, it tells on which monitor to
    // maximise it.
    placeOnScreen(window, screen);
    if (QWindow* handle = window->windowHandle()) {
        handle->setScreen(screen);
    }
    if (maximisedCoversScreen(screen)) {
        window->showMaximized();
    } else {
        window->showFullScreen();
    }
}

}  // namespace toolkit
