// Windows: the second start allowed the board to take the foreground, so
// Qt's own activation (SetForegroundWindow) is granted.
#include <QString>
#include <QWidget>

#include "app/BringToFront.h"
#include "app/BringToFront_platform.h"

namespace bring_to_front::platform {

void takeFront(QWidget& window) {
    window.activateWindow();
}

}  // namespace bring_to_front::platform

// The second start always reaches the board through its pipe, which lets
// the board take the foreground itself.
void labelBoardWindow(QWidget&, const QString&) {}

bool bringLabelledBoardToFront(const QString&) {
    return false;
}
