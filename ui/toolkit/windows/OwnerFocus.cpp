/*
 * Passes activation to the owner's top-level window after a hide by the program.
 */
#include "ui/toolkit/windows/OwnerFocus.h"

#include <QApplication>
#include <QHideEvent>
#include <QWidget>

namespace toolkit {

void activateOwnerOnHide(QWidget* window, const QHideEvent* event) {
    QWidget* parent = window->parentWidget();
    if (event->spontaneous() || parent == nullptr) {
        return;
    }
    QWidget* active = QApplication::activeWindow();
    // With no active window the hand-back goes ahead; another active window keeps its focus.
    if (active != nullptr && active != window) {
        return;
    }
    QWidget* owner = parent->window();
    if (owner->isVisible()) {
        owner->activateWindow();
    }
}

}  // namespace toolkit
