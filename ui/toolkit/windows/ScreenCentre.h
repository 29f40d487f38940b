// Centring a secondary window on the board's screen, title bar included.
#pragma once

class QScreen;
class QWidget;

namespace toolkit {

// Moves `window` so that its frame sits in the middle of the work area of
// `screen`. The frame's size is known only once the window is up, so windows
// call this when created and again at every show; after a show it centres
// the window once more when the window manager adds its frame.
void centreOnScreen(QWidget* window, const QScreen* screen);
// The same on `anchor`'s screen (the board's screen when `anchor` is null).
void centreOnScreen(QWidget* window, const QWidget* anchor);

}  // namespace toolkit
