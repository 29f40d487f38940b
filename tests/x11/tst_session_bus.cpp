// A session without a message bus: the board starts without trying to
// launch one where none can be launched, keeps the launch where a launcher
// exists (it may find the bus a screen reader uses), and leaves its
// environment as it found it. Runs in a bare X session; the program itself
// (SCOREBOARD_EXE) runs under strace, which shows each launch tried.
#include <QApplication>
#include <QDBusConnection>
#include <QTemporaryDir>
#include <QTest>

#include "app/SessionBus.h"
#include "tests/x11/ProgramProcess.h"

using namespace program;

namespace {

const char kBus[] = "DBUS_SESSION_BUS_ADDRESS";

// A session with no bus: no address, and a runtime folder without one.
// PATH is the system's folders after `firstOnPath`.
class NoBusSession {
public:
    explicit NoBusSession(const QString& firstOnPath) {
        qunsetenv(kBus);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qputenv("PATH", QFile::encodeName(firstOnPath) + ":/usr/bin:/bin");
    }
    ~NoBusSession() {
        qputenv("PATH", m_path);
        qputenv("XDG_RUNTIME_DIR", m_runtimeWas);
        if (!m_busWas.isNull())
            qputenv(kBus, m_busWas);
    }

private:
    QTemporaryDir m_runtime;
    QByteArray m_path = qgetenv("PATH");
    QByteArray m_runtimeWas = qgetenv("XDG_RUNTIME_DIR");
    QByteArray m_busWas = qEnvironmentVariableIsSet(kBus) ? qgetenv(kBus) : QByteArray();
};

bool systemHasLauncher() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/dbus-launch"));
}

}  // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo(qEnvironmentVariable("SCOREBOARD_EXE")).isExecutable(),
                 "SCOREBOARD_EXE must name the program");
    }

    void launchOnlyWhereALauncherExists_data() {
        QTest::addColumn<bool>("launcherOnPath");
        QTest::addColumn<bool>("launchTried");
        QTest::newRow("no launcher: none tried") << false << false;
        QTest::newRow("a launcher on PATH: tried as before") << true << true;
    }
    void launchOnlyWhereALauncherExists() {
        QFETCH(bool, launcherOnPath);
        QFETCH(bool, launchTried);
        if (!launcherOnPath && systemHasLauncher())
            QSKIP("this system has dbus-launch: a session without a launcher cannot be made");
        // A launcher that finds no bus, as dbus-launch does on a display
        // without one when it may not start a bus.
        QTemporaryDir tools;
        if (launcherOnPath) {
            QFile launcher(tools.filePath(QStringLiteral("dbus-launch")));
            QVERIFY(launcher.open(QIODevice::WriteOnly));
            launcher.write("#!/bin/sh\nexit 1\n");
            launcher.close();
            QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        }
        const NoBusSession session(tools.path());
        const QString trace = tools.filePath(QStringLiteral("trace"));

        Home home;
        auto board =
            home.start({QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-e"),
                        QStringLiteral("trace=execve"), QStringLiteral("-o"), trace});
        // The process is strace's: the board is found by its class.
        QTRY_VERIFY_WITH_TIMEOUT(!programWindows().isEmpty(), 15000);
        // Qt looks for the bus by the board's first frame at the latest;
        // a launch would show by then, with time to spare.
        const auto launches = [&trace] {
            QFile traced(trace);
            return traced.open(QIODevice::ReadOnly) && traced.readAll().contains("dbus-launch");
        };
        if (launchTried)
            QTRY_VERIFY_WITH_TIMEOUT(launches(), 5000);
        else
            QTest::qWait(1000);
        stop(*board);
        QCOMPARE(launches(), launchTried);
    }

    // Qt is told of the missing bus through the environment for a moment;
    // what the program starts later, or asks of the bus, never sees that.
    void environmentLeftAsItWas() {
        if (systemHasLauncher())
            QSKIP("this system has dbus-launch: a session without a launcher cannot be made");
        QTemporaryDir emptyFolder;
        const NoBusSession session(emptyFolder.path());
        settleSessionBus();
        QVERIFY(!qEnvironmentVariableIsSet(kBus));
        QVERIFY(!sessionBusExpected());
        QVERIFY(!QDBusConnection::sessionBus().isConnected());
    }
};

QTEST_MAIN(TestSessionBus)
#include "tst_session_bus.moc"
