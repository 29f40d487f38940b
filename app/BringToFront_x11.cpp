// X11: with a window manager, the request goes as a pager's (source 2),
// which window managers grant; without one, the board sets the focus itself
// at the server's current time. Wayland: the compositor alone decides, so
// only Qt's own request is made.
#include <QGuiApplication>
#include <QWidget>

#include "app/BringToFront_platform.h"

// Xlib last: its macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool hasWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data);
    if (data != nullptr)
        XFree(data);
    return status == Success && type == XA_WINDOW && items == 1;
}

}  // namespace

namespace bring_to_front::platform {

void takeFront(QWidget& window) {
    window.activateWindow();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers as X11 without a display.
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return;
    const auto id = static_cast<Window>(window.winId());
    if (hasWindowManager(display)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = id;
        event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // source: a pager, acting for the user
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(display, id);
        XSetInputFocus(display, id, RevertToParent, CurrentTime);
    }
    XFlush(display);
}

}  // namespace bring_to_front::platform
