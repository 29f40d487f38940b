// Unix desktops: on an X server the screen-saver extension's suspend, which
// also holds off display power saving (DPMS); on any desktop with a session
// bus, the freedesktop screen-saver inhibition. The bus call never waits on
// the way in: a missing service or bus is no fault, the board runs the same.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <optional>

// Xlib last: its macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "app/KeepAwake.h"
#include "app/SessionBus.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// How long a screen-saver service may take to answer before it counts as
// missing; the release at quit waits at most this long.
constexpr int kBusTimeoutMs = 1000;

Display* xDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

struct KeepAwake::State {
    Display* display = nullptr;
    std::optional<QDBusPendingCall> inhibit;
};

KeepAwake::KeepAwake() : m_state(std::make_unique<State>()) {
    m_state->display = xDisplay();
    if (m_state->display != nullptr) {
        XScreenSaverSuspend(m_state->display, True);
        XFlush(m_state->display);
    }
    if (!sessionBusExpected())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QGuiApplication::applicationDisplayName()
         << QStringLiteral("A scoreboard is on display");
    m_state->inhibit = bus.asyncCall(call, kBusTimeoutMs);
}

KeepAwake::~KeepAwake() {
    if (m_state->display != nullptr) {
        XScreenSaverSuspend(m_state->display, False);
        XFlush(m_state->display);
    }
    if (!m_state->inhibit)
        return;
    // The cookie is needed to let go; its answer is bounded by the timeout.
    QDBusPendingReply<uint> cookie = *m_state->inhibit;
    cookie.waitForFinished();
    if (cookie.isError())
        return;
    QDBusMessage release =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    release << cookie.value();
    // Sent and answered before the program ends, so the service hears it.
    QDBusConnection::sessionBus().call(release, QDBus::Block, kBusTimeoutMs);
}
