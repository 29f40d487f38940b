// The program from outside: a save refused by a size limit or a full disk,
// and files at start-up that are no regular files. Each run is the board as
// the operator has it (board_driver), in a private HOME, with its message
// boxes read from its output.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#endif
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

namespace {

// The marker keeps a file that cannot be opened apart from an empty one in the comparisons.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A finished match in progress, about 770 bytes, as the board writes it.
QByteArray typicalFile() {
    QByteArray bytes = "[SYS]\r\ncur_Game=3\r\nScore1=0\r\nScore2=0\r\n";
    for (int g = 1; g <= 7; ++g)
        bytes += "Score_Game" + QByteArray::number(g) + (g < 3 ? "A=11\r\n" : "A=0\r\n") +
                 "Score_Game" + QByteArray::number(g) + (g < 3 ? "B=9\r\n" : "B=0\r\n");
    bytes += "mode=2\r\nname1=Alice\r\nname2=Bob\r\nTerm1=Red\r\nTerm2=Blue\r\n";
    // Nine of these 49-byte lines take the text from 320 to 761 bytes. It must stay well above
    // 512, or the size limit of that row would no longer cut the save short.
    while (bytes.size() < 760)
        bytes += "MatchName=A long match name that fills the file\r\n";
    return bytes + "\r\n";
}

// The expected reason is taken from the system, not spelled out, because the wording differs
// between platforms and locales.
QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// One run of the board in the HOME; its output and exit status.
struct Run {
    QString output;
    int status = -1;
    // False when the board had to be killed after 30 seconds; status tells nothing then, so tests
    // look at this first.
    bool finished = false;
};

// sizeLimit: the most bytes a file of the board may hold; negative for no limit.
Run runBoard(const QString& home, const QStringList& commands, qint64 sizeLimit = -1) {
    QProcess board;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // Set along with HOME, since a value inherited from the tester's session would lead out of the
    // private home.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    board.setProcessEnvironment(env);
    // The size limit hits the board's own file output too; stdout and stderr
    // are pipes here, which it does not. The board itself must survive the
    // limit's signal, so the child keeps its default action.
#ifdef Q_OS_UNIX
    if (sizeLimit >= 0) {
        // Runs in the child between fork and exec: the limit survives the exec and binds the
        // board, while the test itself can still write large files. Soft and hard limit are equal,
        // so the board cannot simply raise its own.
        board.setChildProcessModifier([sizeLimit] {
            const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
#endif
    board.start(QStringLiteral(BOARD_DRIVER), commands);
    Run run;
    run.finished = board.waitForFinished(30000);
    if (!run.finished) {
        board.kill();
        board.waitForFinished();
    }
    run.status = board.exitCode();
    // Standard output comes first and errors after it, so their order in time is lost. Tests
    // should search this text, not rely on the order across the two.
    run.output = QString::fromUtf8(board.readAllStandardOutput() + board.readAllStandardError());
    return run;
}

QStringList othersIn(const QString& folder) {
    // Hidden and System bring in dot files, pipes and broken links too, so a temporary file left
    // behind by a failed save shows up.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("config.ini"));
    return names;
}

#ifdef Q_OS_LINUX
// A small tmpfs over `folder`, in a mount namespace of this process (and its
// children) only. Empty when mounted, otherwise why not.
QString mountTmpfs(const QString& folder) {
    // Has to come before the mounts, which would otherwise change the file system for the whole
    // machine. It needs privileges; without them the returned text becomes the reason for a skip.
    if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("unshare: %1").arg(systemText(errno));
    // A new namespace can still share mount events with the old one. Making the whole tree private
    // stops the tmpfs below from spreading back.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("making / private: %1").arg(systemText(errno));
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=128k") != 0)
        return QStringLiteral("mount: %1").arg(systemText(errno));
    return {};
}
#endif

}  // namespace

// Each test prepares a home, lets runBoard() drive the real program in it, and judges by three
// things: the exit status, the "box:" and "done" lines, and what is left on disk. A refused save
// must leave the old file byte for byte and the board running; a refused start must end with
// status 1 before a command is done.
class TestFaultProgram : public QObject {
    Q_OBJECT
private slots:
    void sizeLimitRefusesTheSave_data();
    void sizeLimitRefusesTheSave();
    void fullDiskRefusesTheSave();
    void startupRefusesWhatIsNoRegularFile_data();
    void startupRefusesWhatIsNoRegularFile();
};

// The limits fail at different moments: with 0 the first byte is refused, with 512 the save breaks
// off part of the way through a file of more than 760 bytes.
void TestFaultProgram::sizeLimitRefusesTheSave_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("command");
    QTest::newRow("no byte may be written, time-out") << 0 << "t1";
    QTest::newRow("512 bytes of a longer file, next game") << 512 << "next";
}

void TestFaultProgram::sizeLimitRefusesTheSave() {
#ifdef Q_OS_UNIX
    QFETCH(int, limit);
    QFETCH(QString, command);
    QTemporaryDir home;
    const QString docs = home.filePath("Documents");
    QVERIFY(QDir().mkpath(docs));
    const QString path = docs + "/config.ini";
    QVERIFY(writeAll(path, typicalFile()));

    const Run run = runBoard(home.path(), {command}, limit);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.output));
    // EFBIG is the error a write past the file size limit gives. The whole text is compared, path
    // and reason included.
    const QString box = QStringLiteral("box: Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), systemText(EFBIG));
    QVERIFY2(run.output.contains(box), qPrintable(run.output));
    // The command still completes after the box: a failed save must not end the board.
    QVERIFY2(run.output.contains("done " + command), qPrintable(run.output));
    QCOMPARE(readAll(path), typicalFile());
    // Nothing may lie beside config.ini, such as a half-written copy.
    QCOMPARE(othersIn(docs), QStringList());
#else
    QSKIP("file size limits are a POSIX feature");
#endif
}

void TestFaultProgram::fullDiskRefusesTheSave() {
#ifdef Q_OS_LINUX
    QTemporaryDir home;
    const QString docs = home.filePath("Documents");
    QVERIFY(QDir().mkpath(docs));
    // Mounted before any file is written, because the mount would hide what the folder held.
    // Boards started later are children of this process and see the same small disk.
    if (const QString why = mountTmpfs(docs); !why.isEmpty())
        QSKIP(qPrintable("cannot mount a small file system here: " + why));
    const QString path = docs + "/config.ini";
    QVERIFY(writeAll(path, typicalFile()));
    {
        QFile filler(docs + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // One byte at a time and unbuffered, so each write reaches the file system and the loop
        // stops when not even a single byte fits. Larger blocks could leave room at the end.
        while (filler.write(QByteArray(1, 'f')) == 1) {
        }
    }

    const Run run = runBoard(home.path(), {QStringLiteral("next"), QStringLiteral("t1")});
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.output));
    const QString box = QStringLiteral("box: Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), systemText(ENOSPC));
    // Two commands, two failed saves, two boxes: the second failure is reported like the first.
    QCOMPARE(run.output.count(box), 2);
    QCOMPARE(readAll(path), typicalFile());
    QCOMPARE(othersIn(docs), QStringList{QStringLiteral("filler")});

    // With room again the next start finds the old file, and its save works.
    QVERIFY(QFile::remove(docs + "/filler"));
    const Run again = runBoard(home.path(), {QStringLiteral("t2")});
    QVERIFY2(again.finished && again.status == 0 && !again.output.contains("box:"),
             qPrintable(again.output));
    // The name comes from the old file and Pause2 from this run, so the save kept what it had
    // loaded and added to it.
    QVERIFY(readAll(path).contains("name1=Alice\r\n"));
    QVERIFY(readAll(path).contains("Pause2=1\r\n"));
    // A folder with a file system mounted on it cannot be removed, so this comes before
    // QTemporaryDir cleans up.
    QVERIFY(::umount(QFile::encodeName(docs).constData()) == 0);
#else
    QSKIP("mounting a small file system is tested on Linux only");
#endif
}

void TestFaultProgram::startupRefusesWhatIsNoRegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder" << qt_error_string(EISDIR);
    QTest::newRow("one byte over 4 MiB") << "big"
                                         << "larger than 4 MiB";
#ifdef Q_OS_UNIX
    QTest::newRow("a FIFO") << "fifo"
                            << "not a regular file";
    QTest::newRow("a link to a FIFO") << "link"
                                      << "not a regular file";
#endif
}

void TestFaultProgram::startupRefusesWhatIsNoRegularFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir home;
    const QString docs = home.filePath("Documents");
    QVERIFY(QDir().mkpath(docs));
    const QString path = docs + "/config.ini";
    // 4194305 bytes, one more than the limit of 4 MiB, so the boundary itself is tested.
    const QByteArray big(4 * 1024 * 1024 + 1, ';');
    if (kind == "big")
        QVERIFY(writeAll(path, big));
    if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
#ifdef Q_OS_UNIX
    // For "fifo" the pipe stands at config.ini itself; for "link" it lies elsewhere in the home
    // and config.ini points to it.
    const QString fifo = kind == "fifo" ? path : home.filePath("pipe");
    if (kind == "fifo" || kind == "link")
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    if (kind == "link")
        QVERIFY(QFile::link(fifo, path));
#endif

    const Run run = runBoard(home.path(), {QStringLiteral("t1")});
    // Opening a FIFO for reading normally waits until a writer comes, and none does here. A board
    // that simply opened its file would hang, hence this check before the status.
    QVERIFY2(run.finished, "start-up hangs");
    QCOMPARE(run.status, 1);
    const QString box =
        QStringLiteral("box: Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path));
    // The reason is searched for by itself, so it need not follow the path directly.
    QVERIFY2(run.output.contains(box) && run.output.contains(reason), qPrintable(run.output));
    QVERIFY(!run.output.contains("done t1"));
    // Refusing must not touch what was found: the big file keeps its bytes, and the folder and the
    // pipe stay what they are.
    if (kind == "big")
        QCOMPARE(readAll(path), big);
    if (kind == "folder")
        QVERIFY(QFileInfo(path).isDir());
#ifdef Q_OS_UNIX
    if (kind == "fifo" || kind == "link") {
        struct stat st {};
        // lstat() does not follow links, so a pipe replaced by a link or by a regular file would
        // be noticed.
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(QFileInfo(path).isSymbolicLink(), kind == "link");
    }
#endif
}

// The boards run as processes of their own, so this one needs no QApplication and no display.
QTEST_GUILESS_MAIN(TestFaultProgram)
#include "tst_fault_program.moc"
