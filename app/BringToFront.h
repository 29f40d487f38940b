// Brings the board back to the operator when a second start asks for it,
// or, from a second start that cannot ask it, finds its window.
#pragma once

class QString;
class QWidget;

// Restores the board if minimised and raises it, then raises the program's
// other open windows above it (the countdown, the settings or about window,
// a box) so nothing the board showed gets buried, and gives the keyboard to
// the box if one is open, else to the topmost of them.
void bringToFront(QWidget& board);

// Labels the board's window with `label` (the name SingleInstance listens
// on) where other programs can read it, on X11; elsewhere it does nothing.
void labelBoardWindow(QWidget& board, const QString& label);

// For a later start that cannot ask the running board to come forward:
// gives the keyboard to the board window labelled `label` from outside, on
// X11; false when no such window is found, or the window system has no way.
bool bringLabelledBoardToFront(const QString& label);
