// One board per configuration file, with real processes on a real X server:
// the program itself (SCOREBOARD_EXE) started twice on one home, from
// another runtime folder, home or network namespace, after a kill -9, next
// to a stopped board, and on two homes. Run by session.sh, which says
// whether a window manager runs (SESSION_KIND). Keys are real: xdotool
// types them into the X server.
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include <cstddef>
#include <cstring>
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

// The boards' names in the abstract socket namespace, as the kernel lists
// them (without the leading "@").
QStringList abstractBoardNames() {
    QFile table(QStringLiteral("/proc/net/unix"));
    QStringList names;
    if (!table.open(QIODevice::ReadOnly))
        return names;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const qsizetype at = line.indexOf(" @scoreboard-");
        if (at >= 0)
            names << QString::fromUtf8(line.mid(at + 2).trimmed());
    }
    names.removeDuplicates();
    return names;
}

// What another user (nobody) gets from the abstract socket `name` when it
// asks as a later start would: 'a' for the board's answer, 'c' for a
// connection closed unanswered, 'n' for no connection.
char askAsNobody(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    const pid_t child = ::fork();
    if (child == 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
        const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 ||
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0)
            ::_exit('n');
        // The board may have let go already: a closed connection, not a
        // SIGPIPE that ends the child.
        (void)!::send(fd, "raise\n", 6, MSG_NOSIGNAL);
        char answer[16];
        pollfd watch{fd, POLLIN, 0};
        const bool answered = ::poll(&watch, 1, 3000) > 0 && ::read(fd, answer, sizeof answer) > 0;
        ::_exit(answered ? 'a' : 'c');
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 0;
    return char(WEXITSTATUS(status));
}

// A folder only its user may enter, made with its parents.
QString privateFolder(const QString& path) {
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A program that runs what follows it in a network namespace of its own;
// a user who is not root needs a user namespace for it, in which the user
// keeps its own id, as sandboxes keep it.
QStringList inOtherNetwork() {
    QStringList wrapper{QStringLiteral("unshare"), QStringLiteral("--net")};
    if (::geteuid() != 0)
        wrapper.insert(1, QStringLiteral("--map-current-user"));
    return wrapper;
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

    // Wherever a second start comes from, it opens no board and ends at
    // once, and the keyboard stays with the running board: keys typed next,
    // without a click, score on it. A start that can reach the board shows
    // nothing; one in another network namespace cannot, and says the board
    // runs (a box that comes before any answer could have been waited for:
    // not the one for a board that does not answer), then hands the
    // keyboard back itself.
    void secondStartLeavesTheKeyboardWithTheBoard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("box");
        QTest::newRow("long runtime folder") << "long-runtime" << false;
        QTest::newRow("another runtime folder") << "other-runtime" << false;
        QTest::newRow("another runtime folder, linked Documents") << "linked-documents" << false;
        QTest::newRow("the same environment") << "same" << false;
        QTest::newRow("another network namespace") << "other-network" << true;
    }

    void secondStartLeavesTheKeyboardWithTheBoard() {
        QFETCH(QString, kind);
        QFETCH(bool, box);
        QStringList wrapper;
        if (kind == "other-network") {
            wrapper = inOtherNetwork();
            if (!succeeds(wrapper.first(), wrapper.mid(1) << QStringLiteral("true")))
                QSKIP("no network namespace can be made here");
        }
        const QString own = m_runtime.path();
        QString firstRuntime = own;
        QString secondRuntime = own;
        QTemporaryDir scratch;
        if (kind == "long-runtime") {
            // Too long for a socket's path (107 bytes).
            firstRuntime = secondRuntime =
                privateFolder(scratch.path() + QLatin1Char('/') + QString(60, QLatin1Char('r')) +
                              QLatin1Char('/') + QString(60, QLatin1Char('u')));
            QVERIFY(QFile::encodeName(firstRuntime).size() > 120);
        } else if (kind == "other-runtime" || kind == "linked-documents") {
            secondRuntime = privateFolder(scratch.path() + QStringLiteral("/other"));
        }
        Home home;
        Home other;
        const Home* secondHome = &home;
        if (kind == "linked-documents") {
            const QString documents = QFileInfo(other.configPath()).path();
            QVERIFY(QDir(documents).removeRecursively());
            QVERIFY(QFile::link(QFileInfo(home.configPath()).path(), documents));
            secondHome = &other;
        }

        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(firstRuntime));
        auto first = home.start();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
        const QString board = waitForBoardWindow(first->processId());
        QVERIFY(!board.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), board, 10000);

        QElapsedTimer clock;
        clock.start();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(secondRuntime));
        auto second = secondHome->start(wrapper);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
        // unshare runs the program in its own process: its windows carry
        // this process id.
        QString shown;
        while (!second->waitForFinished(20) && clock.elapsed() < 10000) {
            shown = windowsOf(second->processId()).value(0);
            if (!shown.isEmpty())
                break;
        }
        if (box) {
            QVERIFY2(!shown.isEmpty(), "no box");
            QVERIFY2(clock.elapsed() < 1900, qPrintable(QString::number(clock.elapsed())));
            const QSize size = windowSize(shown);
            QVERIFY2(size.isValid() && size.width() < 900 && size.height() < 500,
                     qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
            QCOMPARE(windowsOf(second->processId()).size(), 1);
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), shown});
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        } else {
            QVERIFY2(shown.isEmpty(), "the second start showed a window");
        }
        QVERIFY(second->state() == QProcess::NotRunning ||
                second->waitForFinished(3000 - int(qMin<qint64>(clock.elapsed(), 2999))));
        QVERIFY2(clock.elapsed() <= 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);

        // The operator scores at once: the keys tell where the keyboard is.
        static_cast<void>(QTest::qWaitFor([&] { return focusedWindow() == board; }, 3000));
        for (int i = 0; i < 11; ++i)
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+j")}));
        QTRY_COMPARE_WITH_TIMEOUT(home.entry(QStringLiteral("Score_Game1A")), QStringLiteral("11"),
                                  10000);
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

    // kill -9 leaves nothing behind: the lock and the socket's name go with
    // the process. The next start takes the file, and answers the start
    // after it.
    void killedBoardNeverBlocks() {
        Home home;
        const QStringList before = abstractBoardNames();
        auto first = home.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(first->processId()).isEmpty(), 15000);
        QStringList names = abstractBoardNames();
        for (const QString& name : before)
            names.removeAll(name);
        QCOMPARE(names.size(), 1);
        ::kill(pid_t(first->processId()), SIGKILL);
        first->waitForFinished();
        QVERIFY(!abstractBoardNames().contains(names.first()));

        auto next = home.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(next->processId()).isEmpty(), 15000);
        auto after = home.start();
        QVERIFY(after->waitForFinished(10000));
        QCOMPARE(after->exitCode(), 0);
        QCOMPARE(next->state(), QProcess::Running);
        stop(*next);
    }

    // The board listens on an abstract socket named after its user and
    // folder, makes no file in the runtime folder, answers its user only,
    // and listening maps no network library: a plain local socket, nothing
    // for every start to load.
    void socketIsTheUsersAloneAndLoadsNoNetwork() {
        Home home;
        const QStringList before = abstractBoardNames();
        auto first = home.start();
        QTRY_VERIFY_WITH_TIMEOUT(!boardWindow(first->processId()).isEmpty(), 15000);
        QStringList names = abstractBoardNames();
        for (const QString& name : before)
            names.removeAll(name);
        QCOMPARE(names.size(), 1);
        QVERIFY2(names.first().startsWith(QStringLiteral("scoreboard-u%1-").arg(::geteuid())),
                 qPrintable(names.first()));
        QCOMPARE(QDir(m_runtime.path())
                     .entryList({QStringLiteral("scoreboard-*")}, QDir::AllEntries | QDir::System),
                 QStringList());
        // Anyone may connect to an abstract name: another user is let in,
        // and let go with no answer.
        if (::geteuid() == 0)
            QCOMPARE(askAsNobody(names.first()), 'c');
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
