// X11: with a window manager, the request goes as a pager's (source 2),
// which window managers grant; without one, the board sets the focus itself
// at the server's current time. A later start that cannot reach the board
// finds its window by a property and makes the same request for it.
// Wayland: the compositor alone decides, so only Qt's own request is made,
// and no program can find another's window.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include "app/BringToFront.h"
#include "app/BringToFront_platform.h"

// Xlib last: its macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The property on the board's window that holds its label.
constexpr char kLabel[] = "_SCOREBOARD_BOARD";

// The application's X display; null on another platform (the offscreen one
// answers as X11 without a display).
Display* x11Display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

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

// Gives `id` the front and the keyboard, whoever's window it is.
void activate(Display* display, Window id) {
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

bool hasLabel(Display* display, Window id, Atom property, const QByteArray& label) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, id, property, 0, (label.size() + 4) / 4 + 1,
                                          False, XA_STRING, &type, &format, &items, &after, &data);
    const bool same = status == Success && type == XA_STRING && format == 8 && data != nullptr &&
                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(items)) == label;
    if (data != nullptr)
        XFree(data);
    return same;
}

// The window labelled `label` among `parent`'s children, or their
// children: a window manager puts each program's window in a frame of its
// own. Only a mapped one can take the keyboard without a window manager;
// with one, a minimised board is restored by the request. 0 when there is
// none.
Window findLabelled(Display* display, Window parent, Atom property, const QByteArray& label,
                    bool mappedOnly, int depth) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = count; i-- > 0 && found == 0;) {  // topmost first
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            (mappedOnly && attributes.map_state != IsViewable))
            continue;
        if (hasLabel(display, children[i], property, label))
            found = children[i];
        else if (depth > 1)
            found = findLabelled(display, children[i], property, label, mappedOnly, depth - 1);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

}  // namespace

namespace bring_to_front::platform {

void takeFront(QWidget& window) {
    window.activateWindow();
    if (Display* display = x11Display())
        activate(display, static_cast<Window>(window.winId()));
}

}  // namespace bring_to_front::platform

void labelBoardWindow(QWidget& board, const QString& label) {
    Display* display = x11Display();
    if (display == nullptr || label.isEmpty())
        return;
    const QByteArray bytes = label.toUtf8();
    XChangeProperty(display, static_cast<Window>(board.winId()),
                    XInternAtom(display, kLabel, False), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    XFlush(display);
}

bool bringLabelledBoardToFront(const QString& label) {
    Display* display = x11Display();
    if (display == nullptr || label.isEmpty())
        return false;
    // No board has labelled a window since the server started.
    const Atom property = XInternAtom(display, kLabel, True);
    if (property == 0)
        return false;
    const Window board = findLabelled(display, DefaultRootWindow(display), property, label.toUtf8(),
                                      !hasWindowManager(display), 2);
    if (board == 0)
        return false;
    activate(display, board);
    // Delivered before this start ends.
    XSync(display, False);
    return true;
}
