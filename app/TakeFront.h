// Gives a window of the board the front and the keyboard when the operator
// asked for it by starting the program again. A plain activation request
// can be refused: on a bare X server a focus change carries Qt's last event
// time, which is older than the other program's focus, and a window manager
// may treat an old request as focus stealing.
#pragma once

class QWidget;

void takeFront(QWidget& window);
