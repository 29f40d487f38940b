// Handing the keyboard back to the board when one of its windows hides.
//
// With a window manager the owner is usually activated anyway; without one
// (a display driven by a bare X server) nothing else does it, and the board's
// shortcuts work only while the board is the active window.
#pragma once

class QHideEvent;
class QWidget;

namespace toolkit {

// Call from a secondary window's hideEvent: when the window hid because the
// program hid or closed it (not because it was minimised) and it held the
// keyboard, its owner's window becomes active again.
void activateOwnerOnHide(QWidget* window, const QHideEvent* event);

}  // namespace toolkit
