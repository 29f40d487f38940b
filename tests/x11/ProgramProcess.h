// The program as the operator starts it, from a test: a private home with a
// configuration file, the program (SCOREBOARD_EXE) started on it as a
// process of its own, and its windows found on the X server by process id
// or class with xdotool (support/Session.h), never by title.
#pragma once

#include <csignal>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/Session.h"

namespace program {

// The mapped windows of every running copy of the program.
inline QStringList programWindows() {
    return real_input::xdotoolSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                      QStringLiteral("^scoreboard$")});
}

// The process's window as large as the screen: its board.
inline QString boardWindow(qint64 pid) {
    const QStringList wh =
        real_input::xdotoolAnswer({QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    for (const QString& window : real_input::windowsOf(pid)) {
        if (wh.size() == 2 && real_input::windowSize(window) == QSize(wh[0].toInt(), wh[1].toInt()))
            return window;
    }
    return {};
}

// Waits up to 15 s for the process's board window: its id, or empty.
inline QString waitForBoardWindow(qint64 pid) {
    QString window;
    (void)QTest::qWaitFor([&] { return !(window = boardWindow(pid)).isEmpty(); }, 15000);
    return window;
}

// A private home with a configuration file, and the program started on it.
class Home {
public:
    Home() {
        QDir(m_dir.path()).mkpath(QStringLiteral("Documents"));
        QFile file(configPath());
        if (file.open(QIODevice::WriteOnly))
            file.write("[SYS]\r\nmode=2\r\nname1=Alice\r\nname2=Bob\r\n\r\n");
    }
    QString configPath() const { return m_dir.path() + QStringLiteral("/Documents/config.ini"); }

    // `wrapper`: a program the board runs under (strace), with its arguments.
    std::unique_ptr<QProcess> start(
        const QStringList& wrapper = {},
        QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/.config"));
        // The leak checker cannot work under a tracer (strace): a wrapped
        // start runs without it, in a sanitizer build as everywhere.
        if (!wrapper.isEmpty())
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":detect_leaks=0"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(channels);
        const QString exe = qEnvironmentVariable("SCOREBOARD_EXE");
        if (wrapper.isEmpty())
            process->start(exe, {});
        else
            process->start(wrapper.first(), wrapper.mid(1) << exe);
        process->waitForStarted();
        return process;
    }

    QString entry(const QString& key) const {
        QFile file(configPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith(key.toUtf8() + '='))
                return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
        }
        return {};
    }

private:
    QTemporaryDir m_dir;
};

// Ends a board, stopped or not.
inline void stop(QProcess& process) {
    ::kill(pid_t(process.processId()), SIGCONT);
    process.kill();
    process.waitForFinished(5000);
}

}  // namespace program
