// Windows: the second start allowed the board to take the foreground, so
// Qt's own activation (SetForegroundWindow) is granted.
#include <QWidget>

#include "app/BringToFront_platform.h"

namespace bring_to_front::platform {

void takeFront(QWidget& window) {
    window.activateWindow();
}

}  // namespace bring_to_front::platform
