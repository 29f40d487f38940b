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
// size. A window manager may still move it; a bare X server keeps it there.
void placeOnScreen(QWidget* window, const QScreen* screen);

// Shows `window` covering exactly `screen`, panels included: placed on it by
// hand (all a bare X server does), maximised where that covers the whole
// screen, and in the full-screen state where a window manager keeps
// maximised windows off its panels. A window already shown is left as it is.
void coverScreen(QWidget* window, QScreen* screen);

// X11 window managers (openbox among them) minimise a window together with
// the window it belongs to, so minimising the settings dialog would take the
// board off the big display. There `window` is made a window of its own; it
// still opens above the board, which is not active then. Elsewhere nothing
// changes: Windows hides an owned window with its owner, not the other way.
void standAloneOnX11(QWidget* window);

}  // namespace toolkit
