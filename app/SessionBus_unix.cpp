// Unix desktops: a session's bus is named by DBUS_SESSION_BUS_ADDRESS or
// found at $XDG_RUNTIME_DIR/bus. Without either, the bus library would try
// to launch a bus of its own (autolaunch, through dbus-launch); a kiosk
// without a bus simply has nothing to talk to.
#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/SessionBus.h"

namespace {

// The launcher libdbus runs for a session without a bus: its own build's
// path first, then the first on PATH.
constexpr char kBusLauncher[] = "/usr/bin/dbus-launch";
constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";

bool s_expected = false;

bool busAddressKnown() {
    if (!qEnvironmentVariableIsEmpty(kAddressVariable))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

bool busLauncherExists() {
    return QFileInfo::exists(QString::fromLatin1(kBusLauncher)) ||
           !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

}  // namespace

void settleSessionBus() {
    s_expected = busAddressKnown();
    // Where the launcher exists it may find a bus the session keeps on its
    // display, and through it a screen reader: that path stays as it was.
    // Where it does not, the library would fork only to fail; an address it
    // cannot use fails at once, with the same result.
    if (s_expected || busLauncherExists())
        return;
    const bool wasSet = qEnvironmentVariableIsSet(kAddressVariable);
    const QByteArray was = qgetenv(kAddressVariable);
    qputenv(kAddressVariable, "disabled:");
    // The accessibility bridge looks for the bus once, when it is made:
    // made now, it meets the address above, which nothing after it sees,
    // child processes included.
    QAccessible::isActive();
    if (wasSet)
        qputenv(kAddressVariable, was);
    else
        qunsetenv(kAddressVariable);
}

bool sessionBusExpected() {
    return s_expected;
}
