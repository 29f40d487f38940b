// One board per configuration file, with real processes on a real X server:
// the program itself (SCOREBOARD_EXE) started twice on one home, after a
// kill -9, next to a stopped board, and on two homes. Run by session.sh,
// which says whether a window manager runs (SESSION_KIND). Keys are real:
// xdotool types them into the X server.
#include <sys/stat.h>

#include "support/Session.h"
#include "tests/x11/ProgramProcess.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

using namespace program;
using namespace real_input;

namespace {

// What a start must leave alone: the file's bytes and time, and a leftover
// of an interrupted save that only a board opening the file would remove.
struct FileState {
    QByteArray bytes;
    qint64 mtimeNs = 0;
    bool leftover = false;
    bool operator==(const FileState&) const = default;
};

FileState fileState(const QString& path) {
    FileState state;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        state.mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.leftover = QFileInfo::exists(
        QFileInfo(path).dir().filePath(QStringLiteral(".config.ini.scoreboard-leftover")));
    return state;
}

void leaveLeftover(const QString& configPath) {
    QFile file(
        QFileInfo(configPath).dir().filePath(QStringLiteral(".config.ini.scoreboard-leftover")));
    if (file.open(QIODevice::WriteOnly))
        file.write("[SYS]\r\n");
}

}  // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo(qEnvironmentVariable("SCOREBOARD_EXE")).isExecutable(),
                 "SCOREBOARD_EXE must name the program");
        // A runtime folder of our own: the locks of this run are ours to see.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The second start hands over to the running board and ends with 0,
    // shows nothing, leaves the file alone, and the running board then has
    // the keyboard even though another window held it.
    void secondStartHandsOver() {
        Home home;
        auto first = home.start();
        QString board;
        QVERIFY(QTest::qWaitFor(
            [&] { return !(board = boardWindow(first->processId())).isEmpty(); }, 15000));

        // Another program takes the keyboard, as a launcher or file manager
        // would on a desk.
        QProcess other;
        other.start(
            QStringLiteral("xmessage"),
            {QStringLiteral("-geometry"), QStringLiteral("+20+20"), QStringLiteral("other")});
        QString otherWindow;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // xmessage names no process id: found by its class.
                otherWindow =
                    xdotoolSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                   QStringLiteral("^Xmessage$")})
                        .value(0);
                return !otherWindow.isEmpty();
            },
            10000));
        xdotool({underOpenbox() ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                 QStringLiteral("--sync"), otherWindow});
        QTRY_VERIFY(focusedWindow() != board);

        leaveLeftover(home.configPath());
        const FileState before = fileState(home.configPath());
        QVERIFY(before.leftover);

        // Under strace where it is installed: the start must not even open
        // the file.
        const QString trace = QDir(m_runtime.path()).filePath(QStringLiteral("second.trace"));
        const bool traced = !QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty();
        auto second = home.start(
            traced ? QStringList{QStringLiteral("strace"), QStringLiteral("-f"),
                                 QStringLiteral("-qq"), QStringLiteral("-e"),
                                 QStringLiteral("trace=%file"), QStringLiteral("-o"), trace}
                   : QStringList{});
        // While it runs, no second board (nor any window) appears: the
        // program's windows are counted by class, as strace stands between
        // the test and the program's process id.
        const QStringList boards = programWindows();
        QCOMPARE(boards.size(), 1);
        QStringList shown;
        QElapsedTimer running;
        running.start();
        while (!second->waitForFinished(20) && running.elapsed() < 10000) {
            for (const QString& window : programWindows()) {
                if (!boards.contains(window) && !shown.contains(window))
                    shown << window;
            }
        }
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char(' '))));
        QCOMPARE(second->state(), QProcess::NotRunning);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(fileState(home.configPath()) == before);
        if (traced) {
            QFile log(trace);
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QByteArray calls = log.readAll();
            QVERIFY2(calls.contains("execve"), "strace recorded nothing");
            for (const QByteArray& line : calls.split('\n')) {
                const bool opens =
                    line.contains("open") || line.contains("unlink") || line.contains("rename");
                QVERIFY2(!(opens && line.contains("config.ini")), line.constData());
            }
        }

        // The running board has the keyboard: a real game typed now is saved
        // by it at the next game.
        QTRY_COMPARE(focusedWindow(), board);
        for (int i = 0; i < 11; ++i)
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+j")}));
        QTRY_COMPARE_WITH_TIMEOUT(home.entry(QStringLiteral("Score_Game1A")), QStringLiteral("11"),
                                  10000);
        QCOMPARE(home.entry(QStringLiteral("Score_Game1B")), QStringLiteral("0"));

        other.kill();
        other.waitForFinished();
        stop(*first);
    }

    // A second start while the about window holds the keyboard leaves the
    // keyboard with the board, so the operator scores at once: the about
    // window, which holds nothing to lose, is closed.
    void secondStartOverAboutLeavesTheKeyboardToTheBoard() {
        Home home;
        auto first = home.start();
        QString board;
        QVERIFY(QTest::qWaitFor(
            [&] { return !(board = boardWindow(first->processId())).isEmpty(); }, 15000));
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), board, 10000);
        // 关于 from the menu, by keys: the Menu key opens it, and Up from no
        // entry goes to the last (退出), then to 远程 and 关于 above it.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Menu")}));
        QTRY_COMPARE(windowsOf(first->processId()).size(), 2);
        QTest::qWait(200);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up"),
                         QStringLiteral("Up"), QStringLiteral("Return")}));
        QString about;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList shown = windowsOf(first->processId());
                about = shown.size() == 2 ? shown.at(shown.at(0) == board ? 1 : 0) : QString();
                return !about.isEmpty() && windowSize(about) == QSize(719, 480);
            },
            5000));
        QTRY_COMPARE(focusedWindow(), about);

        auto second = home.start();
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitCode(), 0);

        // What the operator does next: a game for B, typed, saved by the
        // board at the next game. Typed once the keyboard has had a moment to
        // move, wherever it went: the score tells where the keys arrived.
        static_cast<void>(QTest::qWaitFor([&] { return focusedWindow() == board; }, 3000));
        for (int i = 0; i < 11; ++i)
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+b")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+j")}));
        QTRY_COMPARE_WITH_TIMEOUT(home.entry(QStringLiteral("Score_Game1B")), QStringLiteral("11"),
                                  10000);
        // The about window went (the rest countdown is what next game opened).
        QVERIFY(!windowsOf(first->processId()).contains(about));
        stop(*first);
    }

    // kill -9 leaves the socket behind (the lock goes with the process);
    // the next start takes the file anyway, and answers the start after it.
    void killedBoardNeverBlocks() {
        Home home;
        auto first = home.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(first->processId()).isEmpty(), 15000);
        const QStringList sockets =
            QDir(m_runtime.path()).entryList({QStringLiteral("scoreboard-*.socket")}, QDir::System);
        ::kill(pid_t(first->processId()), SIGKILL);
        first->waitForFinished();
        QCOMPARE(
            QDir(m_runtime.path()).entryList({QStringLiteral("scoreboard-*.socket")}, QDir::System),
            sockets);
        QVERIFY(!sockets.isEmpty());

        auto next = home.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(next->processId()).isEmpty(), 15000);
        auto after = home.start();
        QVERIFY(after->waitForFinished(10000));
        QCOMPARE(after->exitCode(), 0);
        QCOMPARE(next->state(), QProcess::Running);
        stop(*next);
    }

    // The board's socket admits its user only, and listening maps no network
    // library: a plain local socket, nothing for every start to load.
    void socketIsTheUsersAloneAndLoadsNoNetwork() {
        Home home;
        auto first = home.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(first->processId()).isEmpty(), 15000);
        // Every socket here is a board's of this run (a killed one's stays).
        const QDir runtime(m_runtime.path());
        const QStringList sockets =
            runtime.entryList({QStringLiteral("scoreboard-*.socket")}, QDir::System);
        QVERIFY(!sockets.isEmpty());
        for (const QString& socket : sockets) {
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(runtime.filePath(socket)).constData(), &info), 0);
            QVERIFY(S_ISSOCK(info.st_mode));
            QCOMPARE(info.st_mode & 077, 0u);
        }
        QFile maps(QStringLiteral("/proc/%1/maps").arg(first->processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Core"));
        QVERIFY2(!mapped.contains("libQt6Network"), "the board maps Qt Network");
        stop(*first);
    }

    // A stopped board still accepts the connection but never answers: the
    // second start says so in a box and fails, leaving the file alone.
    void stoppedBoardGetsTheBox() {
        Home home;
        auto first = home.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(first->processId()).isEmpty(), 15000);
        ::kill(pid_t(first->processId()), SIGSTOP);
        leaveLeftover(home.configPath());
        const FileState before = fileState(home.configPath());

        QElapsedTimer clock;
        clock.start();
        auto second = home.start();
        QString box;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList w = windowsOf(second->processId());
                box = w.isEmpty() ? QString() : w.first();
                return !box.isEmpty();
            },
            10000));
        // It waited for the answer first, and it is a box, not a board.
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        const QSize size = windowSize(box);
        QVERIFY2(size.isValid() && size.width() < 900 && size.height() < 500,
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QCOMPARE(second->state(), QProcess::Running);

        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 1);
        QVERIFY(fileState(home.configPath()) == before);
        stop(*first);
    }

    // Boards of two different files run side by side.
    void twoHomesRunSideBySide() {
        Home a;
        Home b;
        auto boardA = a.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(boardA->processId()).isEmpty(), 15000);
        auto boardB = b.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(boardB->processId()).isEmpty(), 15000);
        QCOMPARE(boardA->state(), QProcess::Running);
        QCOMPARE(boardB->state(), QProcess::Running);
        stop(*boardA);
        stop(*boardB);
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
