// The settings and about windows next to the full-screen board on X11.
//
// A window manager keeps a full-screen window above its panels only while
// that window, or a window that belongs to it, has the keyboard (openbox
// does so). A window that belongs to the board, though, is minimised
// together with it: minimising the settings window would take the board off
// the big display. A dialog of the program's window group that names no
// window it belongs to sits between the two: it belongs to every window of
// the group, so the board stays in front of the panels while it is active,
// yet minimising it minimises only itself.
#pragma once

class QWidget;

namespace toolkit {

// Marks the top-level `window` (made with Qt::Window, so Qt names no owner
// for it) as a dialog of the program's window group. Nothing happens where
// the window system is not X11.
void makeGroupDialog(QWidget* window);

}  // namespace toolkit
