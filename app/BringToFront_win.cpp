// Windows: the second start allowed the board to take the foreground, so
// Qt's own activation (SetForegroundWindow) is granted.
#include <QWidget>

#include "app/BringToFront.h"

void takeFront(QWidget& window) {
    window.activateWindow();
}
