// Brings the board back to the operator when a second start asks for it.
#pragma once

class QWidget;

// Restores the board if minimised and raises it, then raises the program's
// other open windows above it (the countdown, the settings or about window,
// a box) so nothing the board showed gets buried, and gives the keyboard to
// the box if one is open, else to the topmost of them.
void bringToFront(QWidget& board);
