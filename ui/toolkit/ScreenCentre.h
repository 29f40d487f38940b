// Centring a secondary window on the board's screen, title bar included.
#pragma once

class QWidget;

// Moves `window` so that its frame sits in the middle of the work area of
// `anchor`'s screen (the window's own or the primary screen when `anchor` has
// none). The frame's size is known only once the window is up, so windows
// call this when created and again at their first show.
void centreOnScreen(QWidget* window, const QWidget* anchor);
