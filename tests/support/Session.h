// Which display session a test runs in, for tests started by
// tests/x11/session.sh, and running the session's tools. Qt Core only, so
// tests of the program as a process use it too.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace real_input {

// The kind of session tests/x11/session.sh started (SESSION_KIND): "bare",
// "openbox", "dual", "dual-openbox", "weston", "xfwm4", ...
inline QString sessionKind() {
    return qEnvironmentVariable("SESSION_KIND");
}

// Openbox places and decorates windows, and activates one on request.
inline bool underOpenbox() {
    return sessionKind().contains(QLatin1String("openbox"));
}

// An X window manager of either kind the sessions start: openbox or xfwm4.
inline bool underWindowManager() {
    return underOpenbox() || sessionKind() == QLatin1String("xfwm4");
}

// Runs a tool of the display: whether it ended with status 0.
inline bool succeeds(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace real_input
