#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

#include "ui/toolkit/GroupDialog.h"

namespace toolkit {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

}  // namespace

void makeGroupDialog(QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;  // Wayland: the compositor keeps the windows as it sees fit
    }
    xcb_connection_t* connection = x11->connection();
    // Qt gives every window the program's group; as a Qt::Window it names no
    // owner. The type is what a window manager reads when the window maps;
    // Qt writes it only when the native window is made.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t type = atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dialog = atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG");
    if (type == XCB_ATOM_NONE || dialog == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32, 1, &dialog);
    xcb_flush(connection);
}

}  // namespace toolkit
