// Hit-testing and the context menu: which control a click or right click
// reaches, and which of them open the menu.
#pragma once

class QMenu;
class QWidget;

namespace toolkit {

// Whether a control receives mouse clicks; off, clicks reach what is beneath.
void setHitTest(QWidget* control, bool on);
bool hitTest(const QWidget* control);
// A control whose hit-testing is off never has the pointer, so never gets
// its tooltip event either: the carrier beneath hands it on to the one of
// its such children under the pointer.
void passToolTips(QWidget* carrier);

// A control that carries the context menu opens it on a right click.
void bindContextMenu(QWidget* carrier, QMenu* menu);
// A control that receives clicks but carries no menu stops the right click,
// so no menu of a control beneath opens.
void stopContextMenu(QWidget* control);

}  // namespace toolkit
