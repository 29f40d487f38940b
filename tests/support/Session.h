// Which display session a test runs in, for tests started by
// tests/x11/session.sh, and the session's tools: running them, xdotool, and
// the X windows a process shows. Qt Core only, so the tests that run the
// program as a process use it as the tests of the board in-process do.
#pragma once

#include <QProcess>
#include <QSize>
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

// Runs a tool of the display: what it printed, whole.
inline QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Runs xdotool, its messages in the test's log: whether it ended with
// status 0.
inline bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// What xdotool answers with one line (a window id), without the line's end.
inline QString xdotoolAnswer(const QStringList& arguments) {
    return run(QStringLiteral("xdotool"), arguments).trimmed();
}

// The X windows an xdotool search finds, one per line, oldest first.
inline QStringList xdotoolSearch(const QStringList& arguments) {
    return run(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + arguments)
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The mapped windows a process shows, found by the process id every Qt
// window carries, never by title; oldest first.
inline QStringList windowsOf(qint64 pid) {
    return xdotoolSearch(
        {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
}

// The window that has the keyboard, and the one the window manager counts
// active.
inline QString focusedWindow() {
    return xdotoolAnswer({QStringLiteral("getwindowfocus")});
}
inline QString activeWindow() {
    return xdotoolAnswer({QStringLiteral("getactivewindow")});
}

// An X window's size; empty when xdotool cannot tell.
inline QSize windowSize(const QString& window) {
    const QString out =
        run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
    const qsizetype at = out.indexOf(QLatin1String("Geometry: "));
    if (at < 0)
        return {};
    const QStringList wh =
        out.mid(at + 10).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('x'));
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

}  // namespace real_input
