#include "ui/toolkit/windows/SecondaryWindow.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

#include "ui/toolkit/windows/OwnerFocus.h"
#include "ui/toolkit/windows/ScreenCentre.h"

namespace toolkit {

SecondaryWindow::SecondaryWindow(QWidget* owner, Qt::WindowFlags flags, Placement placement)
    : QWidget(owner, flags), m_placement(placement) {}

void SecondaryWindow::centre() {
    if (m_placement == Placement::Centred) {
        centreOnScreen(this, parentWidget());
    }
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}

void SecondaryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every showing, not only the first: a hidden window keeps its last
    // place, which may be on a monitor the board has since left. The title
    // bar's height is known only once the window is up, which centre()
    // waits for. A spontaneous show (the window system mapping it again)
    // keeps the place the operator gave it.
    if (!event->spontaneous()) {
        centre();
    }
}

void SecondaryWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    activateOwnerOnHide(this, event);
}

}  // namespace toolkit
