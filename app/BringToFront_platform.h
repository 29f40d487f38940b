// What each platform's file (BringToFront_x11.cpp or BringToFront_win.cpp,
// the one the build chooses) gives the shared part.
#pragma once

class QWidget;

namespace bring_to_front::platform {

// Gives a window of the board the front and the keyboard. A plain
// activation request can be refused: on a bare X server a focus change
// carries Qt's last event time, which is older than the other program's
// focus, and a window manager may treat an old request as focus stealing.
void takeFront(QWidget& window);

}  // namespace bring_to_front::platform
