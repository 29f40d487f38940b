// One board per configuration file, from outside: the board as the operator
// has it (board_driver) started twice on one file, the two starts differing
// the ways desks differ: their environment, the links on the way to the
// file, a folder they cannot write, a start killed half-way, a restart as
// pid 1, another user's folder or socket name, another network namespace.
// Whatever differs, the second start must not open a second board. The boards run as an ordinary
// user would, without the capabilities of root, so that a read-only folder is read-only.
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Files.h"

namespace {

const QString kAlreadyRunning = QStringLiteral("这个配置文件的记分牌已经在运行。");

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// How one start is made.
struct Surroundings {
    QString home;
    QString runtime;  // XDG_RUNTIME_DIR; unset when empty
    QString temp;     // TMPDIR; the test's own when empty
    qint64 sizeLimit = -1;
    QStringList wrapper;  // a program the board runs under, with its arguments
};

// A board_driver process; its output read as it comes.
class Board {
public:
    Board(const Surroundings& where, const QStringList& commands) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), where.home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), where.home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (where.runtime.isEmpty())
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), where.runtime);
        if (!where.temp.isEmpty())
            env.insert(QStringLiteral("TMPDIR"), where.temp);
        // The leak checker cannot work under a tracer.
        if (!where.wrapper.isEmpty())
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":detect_leaks=0"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        const qint64 sizeLimit = where.sizeLimit;
        const bool asRoot =
            !where.wrapper.isEmpty() && where.wrapper.first() == QLatin1String("unshare");
        m_process.setChildProcessModifier([sizeLimit, asRoot] {
            // Root's capabilities go for good, at the exec too: the board
            // meets the folders' modes as any user does. unshare needs them.
            if (!asRoot) {
                for (int capability = 0; capability < 64; ++capability)
                    ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
            }
            if (sizeLimit >= 0) {
                const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
        if (where.wrapper.isEmpty())
            m_process.start(QStringLiteral(BOARD_DRIVER), commands);
        else
            m_process.start(where.wrapper.first(), where.wrapper.mid(1)
                                                       << QStringLiteral(BOARD_DRIVER) << commands);
        m_process.waitForStarted();
    }
    ~Board() { stop(); }

    // True once the output holds `line` (a board that is up says "done stay").
    bool waitFor(const QString& line, int ms = 20000) {
        QElapsedTimer clock;
        clock.start();
        while (!output().contains(line)) {
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > ms)
                return output().contains(line);
            m_process.waitForReadyRead(50);
        }
        return true;
    }
    bool finish(int ms = 20000) {
        const bool done = m_process.waitForFinished(ms);
        output();
        return done;
    }
    QString output() {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    int status() const { return m_process.exitCode(); }
    qint64 pid() const { return m_process.processId(); }
    void kill() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    void stop() {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

private:
    QProcess m_process;
    QString m_output;
};

// A home with Documents/config.ini.
QString makeHome(const QString& home) {
    QDir().mkpath(home + QStringLiteral("/Documents"));
    writeAll(home + QStringLiteral("/Documents/config.ini"),
             "[SYS]\r\nmode=2\r\nname1=Alice\r\nname2=Bob\r\n\r\n");
    return home;
}

QString userName() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// Another user's process (nobody's) that holds the abstract socket name a
// board of this user would listen on for `folder`, and answers every
// connection as a board would. It tells, per connection, whether the other
// end sent it anything.
class Squatter {
public:
    explicit Squatter(const QString& folder) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 ||
            ::pipe2(m_pipe, O_CLOEXEC) != 0)
            return;
        const QByteArray name = QStringLiteral("scoreboard-u%1-%2-%3")
                                    .arg(::geteuid())
                                    .arg(qulonglong(st.st_dev), 0, 16)
                                    .arg(qulonglong(st.st_ino), 0, 16)
                                    .toUtf8();
        m_pid = ::fork();
        if (m_pid == 0)
            squat(name);
        ::close(m_pipe[1]);
        char ready = 0;
        m_ready = m_pid > 0 && ::read(m_pipe[0], &ready, 1) == 1 && ready == 'r';
        ::fcntl(m_pipe[0], F_SETFL, O_NONBLOCK);
    }
    ~Squatter() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_pipe[0]);
    }
    bool ready() const { return m_ready; }
    // One letter per connection so far: 'q' for one that sent nothing,
    // 't' for one that talked.
    QByteArray connections() {
        char letters[256];
        const ssize_t n = ::read(m_pipe[0], letters, sizeof letters);
        if (n > 0)
            m_seen.append(letters, n);
        return m_seen;
    }

private:
    [[noreturn]] void squat(const QByteArray& name) {
        const gid_t nobody = 65534;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0 ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
            ::listen(fd, 8) != 0 || ::write(m_pipe[1], "r", 1) != 1)
            ::_exit(1);
        for (;;) {
            const int peer = ::accept(fd, nullptr, nullptr);
            if (peer < 0)
                continue;
            (void)!::send(peer, "raised\n", 7, MSG_NOSIGNAL);
            pollfd watch{peer, POLLIN, 0};
            char byte = 0;
            const bool talked = ::poll(&watch, 1, 300) > 0 && ::read(peer, &byte, 1) == 1;
            (void)!::write(m_pipe[1], talked ? "t" : "q", 1);
            ::close(peer);
        }
    }

    int m_pipe[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_ready = false;
    QByteArray m_seen;
};

}  // namespace

class TestOneBoard : public QObject {
    Q_OBJECT
private slots:
    void secondStartOpensNoBoard_data();
    void secondStartOpensNoBoard();
    void startKilledWhileLockingNeverBlocks();
    void restartAsPidOneStarts();
    void noLockIsTold_data();
    void noLockIsTold();

private:
    QString folder(const QString& name, mode_t mode = 0700) {
        const QString path = m_scratch.filePath(name);
        QDir().mkpath(path);
        setMode(path, mode);
        return path;
    }
    QTemporaryDir m_scratch;
};

void TestOneBoard::secondStartOpensNoBoard_data() {
    QTest::addColumn<QString>("kind");
    // The box the second start shows; none when it reaches the first board
    // and hands over. Either way it ends with status 0.
    QTest::addColumn<QString>("box");
    QTest::newRow("F1 runtime folder set, then unset") << "runtime-unset" << QString();
    QTest::newRow("F1 two temporary folders") << "two-temps" << QString();
    QTest::newRow("F1 runtime folder too long for a socket's path") << "long-runtime" << QString();
    QTest::newRow("F2 read-only runtime folder") << "runtime-read-only" << QString();
    QTest::newRow("F2 read-only temporary folder") << "temp-read-only" << QString();
    QTest::newRow("F2 no file may grow") << "size-limit" << QString();
    QTest::newRow("F3 linked Documents") << "linked-documents" << QString();
    QTest::newRow("F3 linked home") << "linked-home" << QString();
    QTest::newRow("F3 file linked through a linked folder") << "linked-through" << QString();
    QTest::newRow("F6 another user's runtime folder, planted lock and socket")
        << "foreign-runtime" << QString();
    QTest::newRow("F6 another user holds the socket name") << "squatter" << kAlreadyRunning;
    QTest::newRow("F7 second start in another network namespace") << "netns" << kAlreadyRunning;
}

void TestOneBoard::secondStartOpensNoBoard() {
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QVERIFY(m_scratch.isValid());
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0);
    const QString row = kind + QLatin1Char('-');

    Surroundings a;
    a.home = makeHome(m_scratch.filePath(row + "h1"));
    a.runtime = folder(row + "runtime");
    Surroundings b = a;
    QString sharedTemp;  // a temporary folder in which the board must make nothing
    QStringList tempBefore;
    std::unique_ptr<Squatter> squatter;

    if (kind == "runtime-unset") {
        a.temp = b.temp = folder(row + "tmp", 0777);
        b.runtime.clear();
    } else if (kind == "two-temps") {
        a.runtime.clear();
        b.runtime.clear();
        a.temp = folder(row + "tmp1", 0777);
        b.temp = folder(row + "tmp2", 0777);
    } else if (kind == "long-runtime") {
        a.runtime = b.runtime = folder(row + QString(60, 'r') + "/" + QString(60, 'u'));
        QVERIFY(QFile::encodeName(a.runtime).size() > 107);
    } else if (kind == "runtime-read-only") {
        QVERIFY(setMode(a.runtime, 0500));
    } else if (kind == "temp-read-only") {
        a.runtime.clear();
        b.runtime.clear();
        a.temp = b.temp = folder(row + "tmp", 0555);
    } else if (kind == "size-limit") {
        a.sizeLimit = b.sizeLimit = 0;
    } else if (kind == "linked-documents") {
        b.home = m_scratch.filePath(row + "h5");
        QVERIFY(QDir().mkpath(b.home));
        QVERIFY(QFile::link(a.home + "/Documents", b.home + "/Documents"));
    } else if (kind == "linked-home") {
        b.home = m_scratch.filePath(row + "h5");
        QVERIFY(QFile::link(a.home, b.home));
    } else if (kind == "linked-through") {
        // H5's config.ini is a link whose target runs through a link to H1.
        const QString viaLink = m_scratch.filePath(row + "link-to-h1");
        QVERIFY(QFile::link(a.home, viaLink));
        b.home = makeHome(m_scratch.filePath(row + "h5"));
        QVERIFY(QFile::remove(b.home + "/Documents/config.ini"));
        QVERIFY(QFile::link(viaLink + "/Documents/config.ini", b.home + "/Documents/config.ini"));
    } else if (kind == "foreign-runtime") {
        if (::geteuid() != 0)
            QSKIP("making another user's folder needs root");
        // Another user made the runtime folder Qt would use first, and left
        // an empty lock and a file at the socket's name where a board
        // without a private runtime folder would put them.
        sharedTemp = a.temp = b.temp = folder(row + "tmp", 01777);
        a.runtime.clear();
        b.runtime.clear();
        const QString foreign = sharedTemp + "/runtime-" + userName();
        QVERIFY(QDir().mkpath(foreign));
        QVERIFY(::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0);
        const QString base = QStringLiteral("scoreboard-u%1-%2")
                                 .arg(::getuid())
                                 .arg(QString::fromLatin1(
                                     QCryptographicHash::hash(
                                         QDir::cleanPath(a.home + "/Documents/config.ini").toUtf8(),
                                         QCryptographicHash::Sha256)
                                         .toHex()
                                         .left(16)));
        QVERIFY(writeAll(sharedTemp + "/" + base + ".lock", ""));
        QVERIFY(writeAll(sharedTemp + "/" + base + ".socket", ""));
        tempBefore = entries(sharedTemp);
    } else if (kind == "squatter") {
        if (::geteuid() != 0)
            QSKIP("running a process as another user needs root");
        squatter = std::make_unique<Squatter>(a.home + "/Documents");
        QVERIFY2(squatter->ready(), "the squatter could not take the name");
    } else if (kind == "netns") {
        b.wrapper = QStringList{QStringLiteral("unshare"), QStringLiteral("--net")};
        if (::geteuid() != 0)
            b.wrapper.insert(1, QStringLiteral("--map-current-user"));
    } else {
        QFAIL("unknown kind");
    }

    Board first(a, {QStringLiteral("next"), QStringLiteral("stay")});
    QVERIFY2(first.waitFor("done stay"), qPrintable(tag + ": " + first.output()));
    const QByteArray saved = readAll(a.home + "/Documents/config.ini");
    QVERIFY2(saved.contains("Score_Game1A=11") || kind == "size-limit", saved.constData());

    Board second(b, {QStringLiteral("next")});
    QVERIFY2(second.finish(), "the second start keeps running");
    const QString out = second.output();
    if (kind == "netns" && out.startsWith("unshare:"))
        QSKIP(qPrintable("no network namespace here: " + out));
    QVERIFY2(!out.contains("done next"), qPrintable("a second board played: " + out));
    QVERIFY2(second.status() == 0, qPrintable(out));
    if (box.isEmpty())
        QVERIFY2(!out.contains("box:"), qPrintable(out));
    else
        QVERIFY2(out.contains("box: " + box + "\n") && out.count("box:") == 1, qPrintable(out));
    if (squatter) {
        // The second start met the squatter, and said nothing to it.
        const QByteArray met = squatter->connections();
        QVERIFY2(!met.isEmpty() && !met.contains('t'), met.constData());
    }
    QVERIFY(first.running());
    QCOMPARE(readAll(a.home + "/Documents/config.ini"), saved);
    if (!sharedTemp.isEmpty())
        QCOMPARE(entries(sharedTemp), tempBefore);
}

// A start killed between opening its lock and making it whole must leave
// nothing that stops the next start: the first lock call is held up for
// seconds under strace and the board killed in the middle of it.
void TestOneBoard::startKilledWhileLockingNeverBlocks() {
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QSKIP("strace is not installed");
    Surroundings where;
    where.home = makeHome(m_scratch.filePath("killed-home"));
    where.runtime = folder("killed-runtime");
    const QString trace = m_scratch.filePath("killed.trace");
    Surroundings traced = where;
    traced.wrapper = QStringList{
        QStringLiteral("strace"), QStringLiteral("-qq"),
        QStringLiteral("-o"),     trace,
        QStringLiteral("-e"),     QStringLiteral("trace=flock"),
        QStringLiteral("-e"),     QStringLiteral("inject=flock:delay_exit=5000000:when=1")};
    {
        Board killed(traced, {QStringLiteral("stay")});
        // The tracer writes the call once it has begun; then the board is
        // killed while the call is held up.
        QElapsedTimer clock;
        clock.start();
        while (!readAll(trace).contains("flock(") && clock.elapsed() < 20000)
            QTest::qWait(20);
        QVERIFY2(readAll(trace).contains("flock("), "the board never locked");
        const QByteArray children =
            readAll(QStringLiteral("/proc/%1/task/%1/children").arg(killed.pid())).trimmed();
        QVERIFY2(!children.isEmpty(), "the board under strace is not found");
        QVERIFY(::kill(pid_t(children.split(' ').first().toInt()), SIGKILL) == 0);
        QVERIFY(killed.finish());
        QVERIFY(!killed.output().contains("done stay"));
    }

    Board next(where, {QStringLiteral("stay")});
    QVERIFY2(next.waitFor("done stay"), qPrintable(next.output()));
}

// A board that runs as pid 1 (a container whose file system is kept) is
// killed and started again, as pid 1 once more: nothing of the old one may
// be taken for a live board.
void TestOneBoard::restartAsPidOneStarts() {
    Surroundings where;
    where.home = makeHome(m_scratch.filePath("pid1-home"));
    where.runtime = folder("pid1-runtime");
    where.wrapper =
        QStringList{QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                    QStringLiteral("--mount-proc"), QStringLiteral("--kill-child")};
    if (::geteuid() != 0)
        where.wrapper.insert(1, QStringLiteral("--map-root-user"));
    {
        Board container(where, {QStringLiteral("stay")});
        if (!container.waitFor("done stay")) {
            if (container.output().contains("unshare"))
                QSKIP(qPrintable("no pid namespace here: " + container.output()));
            QFAIL(qPrintable(container.output()));
        }
        // Killing unshare kills the board, pid 1 of its namespace.
        ::kill(pid_t(container.pid()), SIGKILL);
        QVERIFY(container.finish());
    }
    Board again(where, {QStringLiteral("stay")});
    QVERIFY2(again.waitFor("done stay"), qPrintable(again.output()));
}

void TestOneBoard::noLockIsTold_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("runs");
    QTest::newRow("no flock, as on a network share")
        << "no-flock" << QString::fromLocal8Bit(strerror(ENOLCK)) << true;
    QTest::newRow("a folder that may be written but not read")
        << "unreadable" << QString::fromLocal8Bit(strerror(EACCES)) << true;
    QTest::newRow("neither folder nor file can be opened")
        << "closed" << QString::fromLocal8Bit(strerror(EACCES)) << false;
}

// When the folder cannot be locked, the board says why in a box and runs
// only if its file can be opened; a later start still finds it and hands
// over.
void TestOneBoard::noLockIsTold() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, runs);
    Surroundings where;
    where.home = makeHome(m_scratch.filePath(kind + "-home"));
    where.runtime = folder(kind + "-runtime");
    const QString documents = where.home + "/Documents";
    if (kind == "no-flock") {
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed");
        where.wrapper =
            QStringList{QStringLiteral("strace"), QStringLiteral("-qq"),
                        QStringLiteral("-o"),     QStringLiteral("/dev/null"),
                        QStringLiteral("-e"),     QStringLiteral("trace=flock"),
                        QStringLiteral("-e"),     QStringLiteral("inject=flock:error=ENOLCK")};
    } else {
        QVERIFY(setMode(documents, kind == "unreadable" ? 0300 : 0));
    }

    Board first(where, {QStringLiteral("stay")});
    const QString box = QStringLiteral(
                            "box: Cannot lock folder \"%1\". %2\nA board started "
                            "again on the same file may not be noticed.")
                            .arg(documents, reason);
    QVERIFY2(first.waitFor(box), qPrintable(first.output()));
    if (!runs) {
        QVERIFY(first.finish());
        QCOMPARE(first.status(), 1);
        QVERIFY2(first.output().contains("box: Cannot open file"), qPrintable(first.output()));
        QVERIFY(!first.output().contains("done stay"));
        QVERIFY(setMode(documents, 0700));
        return;
    }
    QVERIFY2(first.waitFor("done stay"), qPrintable(first.output()));

    Board second(where, {QStringLiteral("next")});
    QVERIFY(second.finish());
    QVERIFY2(second.status() == 0 && !second.output().contains("box:") &&
                 !second.output().contains("done next"),
             qPrintable(second.output()));
    QVERIFY(first.running());
    QVERIFY(setMode(documents, 0700));
}

QTEST_GUILESS_MAIN(TestOneBoard)
#include "tst_one_board.moc"
