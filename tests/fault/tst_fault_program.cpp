// The program from outside: a save refused by a size limit or a full disk,
// and files at start-up that are no regular files. Each run is the board as
// the operator has it (board_driver), in a private HOME, with its message
// boxes read from its output. POSIX's limits and Linux's mounts: the test
// is built on Linux only.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include <sys/resource.h>
#include <sys/stat.h>

#include "support/Files.h"
#include "support/StoreFaults_unix.h"

namespace {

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
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    board.setProcessEnvironment(env);
    // The size limit hits the board's own file output too; stdout and stderr
    // are pipes here, which it does not. The board itself must survive the
    // limit's signal, so the child keeps its default action.
    if (sizeLimit >= 0) {
        board.setChildProcessModifier([sizeLimit] {
            const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    board.start(QStringLiteral(BOARD_DRIVER), commands);
    Run run;
    run.finished = board.waitForFinished(30000);
    if (!run.finished) {
        board.kill();
        board.waitForFinished();
    }
    run.status = board.exitCode();
    run.output = QString::fromUtf8(board.readAllStandardOutput() + board.readAllStandardError());
    return run;
}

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
    QFETCH(int, limit);
    QFETCH(QString, command);
    QTemporaryDir home;
    const QString docs = home.filePath("Documents");
    QVERIFY(QDir().mkpath(docs));
    const QString path = docs + "/config.ini";
    QVERIFY(writeAll(path, typicalFile()));

    const Run run = runBoard(home.path(), {command}, limit);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.output));
    const QString box = QStringLiteral("box: Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), systemText(EFBIG));
    QVERIFY2(run.output.contains(box), qPrintable(run.output));
    QVERIFY2(run.output.contains("done " + command), qPrintable(run.output));
    QCOMPARE(readAll(path), typicalFile());
    QCOMPARE(othersIn(docs), QStringList());
}

void TestFaultProgram::fullDiskRefusesTheSave() {
    const SmallDiskHome disk;
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable("cannot mount a small file system here: " + disk.whyNot()));
    const QString path = disk.path();
    QVERIFY(writeAll(path, typicalFile()));
    QVERIFY(fillUp(disk.documents()));

    const Run run = runBoard(disk.home(), {QStringLiteral("next"), QStringLiteral("t1")});
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.output));
    const QString box = QStringLiteral("box: Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), systemText(ENOSPC));
    QCOMPARE(run.output.count(box), 2);
    QCOMPARE(readAll(path), typicalFile());
    QCOMPARE(othersIn(disk.documents()), QStringList{QStringLiteral("filler")});

    // With room again the next start finds the old file, and its save works.
    QVERIFY(QFile::remove(disk.documents() + "/filler"));
    const Run again = runBoard(disk.home(), {QStringLiteral("t2")});
    QVERIFY2(again.finished && again.status == 0 && !again.output.contains("box:"),
             qPrintable(again.output));
    QVERIFY(readAll(path).contains("name1=Alice\r\n"));
    QVERIFY(readAll(path).contains("Pause2=1\r\n"));
    QVERIFY(disk.unmount());
}

void TestFaultProgram::startupRefusesWhatIsNoRegularFile_data() {
    unreadableFileRows();
}

void TestFaultProgram::startupRefusesWhatIsNoRegularFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const UnreadableHome unreadable(kind);
    if (QTest::currentTestFailed())
        return;
    const QString path = unreadable.path();

    const Run run = runBoard(unreadable.home(), {QStringLiteral("t1")});
    QVERIFY2(run.finished, "start-up hangs");
    QCOMPARE(run.status, 1);
    const QString box =
        QStringLiteral("box: Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path));
    QVERIFY2(run.output.contains(box) && run.output.contains(reason), qPrintable(run.output));
    QVERIFY(!run.output.contains("done t1"));
    unreadable.checkUntouched();
}

// The boards run as processes of their own, so this one needs no QApplication and no display.
QTEST_GUILESS_MAIN(TestFaultProgram)
#include "tst_fault_program.moc"
