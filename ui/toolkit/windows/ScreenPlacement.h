// Which screen the board takes, and making a window cover exactly one screen
// on every kind of desktop: a bare X server without a window manager (a
// kiosk), a desktop whose panels keep maximised windows off them, several
// monitors, and Wayland.
#pragma once

class QScreen;
class QWidget;

namespace toolkit {

// The board's screen: the primary one (the big display, on a PC that also
// has a laptop panel or a control monitor). Null without any screen.
QScreen* boardScreen();

// Sets `window`'s place and size to `screen`'s: its top-left corner and its
// size, at start-up and again whenever the screens change. A window that
// already covers `screen` (a window manager moved it there, or nothing
// changed) is left alone, so nothing fights the window manager. On Wayland
// the compositor places a shown window itself.
void placeOnScreen(QWidget* window, QScreen* screen);

// Shows `window` covering exactly `screen`, panels included: placed on it by
// hand (all a bare X server does), maximised where that covers the whole
// screen, and in the full-screen state where a window manager keeps
// maximised windows off its panels. A window already shown is only placed
// on `screen` again.
void coverScreen(QWidget* window, QScreen* screen);

}  // namespace toolkit
