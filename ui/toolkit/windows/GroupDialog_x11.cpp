#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "ui/toolkit/windows/GroupDialog.h"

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

// Qt gives every window the program's group; as a Qt::Window it names no
// owner. The type is what a window manager reads when the window maps; Qt
// writes it as it makes the native window, just before it tells so.
void setDialogType(WId window) {
    xcb_connection_t* connection =
        qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_atom_t type = atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dialog = atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG");
    if (type == XCB_ATOM_NONE || dialog == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), type,
                        XCB_ATOM_ATOM, 32, 1, &dialog);
    xcb_flush(connection);
}

class DialogTypeHint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange) {
            const WId id = static_cast<QWidget*>(watched)->internalWinId();
            if (id != 0) {
                setDialogType(id);
            }
        }
        return false;
    }
};

}  // namespace

void makeGroupDialog(QWidget* window) {
    // Only on an X server: a Wayland compositor keeps the windows as it sees
    // fit, and the offscreen platform has no window manager to tell.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return;
    }
    // The hint goes on each native window as Qt makes it, before it is
    // mapped. Asking for the window's id here instead would make Qt give
    // the board's own controls native windows too.
    window->installEventFilter(new DialogTypeHint(window));
    if (window->internalWinId() != 0) {
        setDialogType(window->internalWinId());
    }
}

}  // namespace toolkit
