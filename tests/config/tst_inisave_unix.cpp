// What a flush leaves on disk when the disk, the file or the folder works
// against it: a full disk, a size limit, a read-only mount, links, leftovers
// of a crash. The old file must stay byte for byte whenever a save fails.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "config/IniFile.h"
#include "support/Files.h"
#include "support/StoreFaults_unix.h"

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

using config::IniFile;

namespace {

const QString Sys = QStringLiteral("SYS");

// Front half of the message a failed flush returns. The tests match it at the start and the
// system's error text at the end, so whatever stands between, such as the name of a temporary
// file, is left open.
QString prefixOf(const QString& file) {
    return QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(file));
}

// Runs a flush of a bigger file in a child process whose files may not grow
// beyond `limit` bytes. SIGXFSZ is ignored there, so the write fails with
// EFBIG instead of killing the child. Returns what the child's flush said.
QString flushUnderSizeLimit(const QString& path, rlim_t limit) {
    // The pipe has to exist before the fork, so that parent and child hold the two ends of the
    // same one.
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The limit hits the child's own file output too: logs go to the pipe.
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are equal, and both are set before the store is opened. The limit
        // stops growth of files by writing, so loading the old file still works.
        const rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            ::_exit(3);
        IniFile ini(path);
        // At 10 bytes for "extra0=x" with its line end and 11 from "extra10=x" on, the forty keys
        // add 10 * 10 + 30 * 11 = 430 bytes to what the file already holds.
        for (int i = 0; i < 40; ++i)
            ini.WriteString(Sys, QStringLiteral("extra%1").arg(i), QStringLiteral("x"));
        const std::optional<QString> error = ini.flush();
        // A flush that succeeds against expectation sends "flushed", which fails the caller's
        // check of the prefix and shows up in its output.
        const QByteArray said = error ? error->toUtf8() : QByteArray("flushed");
        // The child leaves through _exit, which skips exit handlers and does not write out stdio
        // buffers copied from the parent; the test log would otherwise repeat lines. Status 4
        // means that the answer did not fit through the pipe whole, 3 above that the limit could
        // not be set.
        const bool sent = ::write(fds[1], said.constData(), size_t(said.size())) == said.size();
        ::_exit(sent ? 0 : 4);
    }
    ::close(fds[1]);
    QByteArray said;
    char buffer[4096];
    ssize_t n = 0;
    // Read to the end before waiting: a child blocked on a full pipe would never exit. The end
    // comes once no write end is open, which is why the parent has closed its own above.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The number printed is the raw wait status, not the exit code: on Linux a child that left
    // with 3 is reported as 768, which is 3 * 256. A child killed by a signal lands here too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child ended with status %1: %2").arg(status).arg(said);
    return QString::fromUtf8(said);
}

}  // namespace

// Each test builds its own temporary folder or small mount and its own store, so none depends on
// files another one left.
class TestIniSave : public QObject {
    Q_OBJECT
private slots:
    void sizeLimitKeepsTheOldFile_data();
    void sizeLimitKeepsTheOldFile();
    void fullDiskKeepsTheOldFile();
    void readOnlyMountSaysSo();
    void savedFileKeepsItsPermissions();
    void linkToRegularFileStaysALink();
    void danglingLinkIsAFirstStart();
    void linkToFifoIsNeverReplaced();
    void leftoversOfACrashAreRemovedAtOpen();
    void newFoldersAreSynced();
    void renameIsSyncedInTheTargetsFolder();
};

// With 0 the first byte already fails; with 512 the write can fail after part of the content went
// out, which leaves a partial file to clean up.
void TestIniSave::sizeLimitKeepsTheOldFile_data() {
    QTest::addColumn<int>("limit");
    QTest::newRow("no byte may be written") << 0;
    QTest::newRow("512 bytes of a longer file") << 512;
}

void TestIniSave::sizeLimitKeepsTheOldFile() {
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    const QByteArray old = typicalFile();
    QVERIFY(writeAll(path, old));

    const QString said = flushUnderSizeLimit(path, rlim_t(limit));
    QVERIFY2(said.startsWith(prefixOf(path)), qPrintable(said));
    // EFBIG, not just any failure: the error of the write itself has to reach the message,
    // unchanged by the clean-up that follows it.
    QVERIFY2(said.endsWith(systemText(EFBIG)), qPrintable(said));
    QCOMPARE(readAll(path), old);
    // othersIn leaves out config.ini itself, so an empty list means that the half-written new file
    // is gone.
    QCOMPARE(othersIn(dir.path()), QStringList());
}

void TestIniSave::fullDiskKeepsTheOldFile() {
    const SmallDiskHome disk;
    // Mounting needs rights that many machines do not give a test; there it is skipped, not
    // failed.
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable("cannot mount a small file system here: " + disk.whyNot()));
    const QString path = disk.path();
    const QByteArray old = typicalFile();
    QVERIFY(writeAll(path, old));
    // Loaded while there is still room; the disk is filled afterwards, so the flush is what meets
    // the full disk.
    IniFile ini(path);
    QVERIFY(fillUp(disk.documents()));

    // Eleven writes to one key, 0 to 10: the last one wins, so the file must hold 10 once a flush
    // succeeds.
    for (int i = 0; i < 11; ++i)
        ini.WriteInteger(Sys, QStringLiteral("Score1"), i);
    ini.WriteBool(Sys, QStringLiteral("Pause1"), true);
    const std::optional<QString> error = ini.flush();
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(prefixOf(path)), qPrintable(*error));
    QVERIFY2(error->endsWith(systemText(ENOSPC)), qPrintable(*error));
    QCOMPARE(readAll(path), old);
    // The filler is what fillUp put there; a second name would be a leftover of the failed save,
    // taking up room on a disk that has none.
    QCOMPARE(othersIn(disk.documents()), QStringList{QStringLiteral("filler")});

    // Room again: the next flush writes what memory kept.
    QVERIFY(QFile::remove(disk.documents() + "/filler"));
    QCOMPARE(ini.flush(), std::nullopt);
    // A fresh IniFile reads what is on the disk, not the memory of `ini`. The defaults -1 and
    // false differ from the expected values, so a missing key cannot pass.
    QCOMPARE(IniFile(path).ReadInteger(Sys, QStringLiteral("Score1"), -1), 10);
    QCOMPARE(IniFile(path).ReadBool(Sys, QStringLiteral("Pause1"), false), true);
    QVERIFY(disk.unmount());
}

void TestIniSave::readOnlyMountSaysSo() {
    const SmallDiskHome disk;
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable("cannot mount a small file system here: " + disk.whyNot()));
    const QString path = disk.path();
    QVERIFY(writeAll(path, typicalFile()));
    IniFile ini(path);
    // The remount turns the mounted file system read-only in place, keeping its files. It has to
    // come after the seed is written and the store is loaded.
    QVERIFY(::mount("tmpfs", QFile::encodeName(disk.documents()).constData(), "tmpfs",
                    MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    ini.WriteBool(Sys, QStringLiteral("Pause2"), true);
    const std::optional<QString> error = ini.flush();
    QVERIFY(error.has_value());
    // Compared whole, unlike the full disk's message: nothing may stand between the prefix and the
    // system's text.
    QCOMPARE(*error, prefixOf(path) + systemText(EROFS));
    QCOMPARE(readAll(path), typicalFile());
    QVERIFY(disk.unmount());
}

void TestIniSave::savedFileKeepsItsPermissions() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, typicalFile()));
    // Mode 0640. A save puts a new file in the old one's place, so the mode survives only if it is
    // carried over; the group's read bit reveals a new file left readable by its owner alone.
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    IniFile ini(path);
    ini.WriteBool(Sys, QStringLiteral("Pause1"), true);
    QCOMPARE(ini.flush(), std::nullopt);
    // Qt also reports what the current user may do, as separate User bits that setPermissions was
    // not given here; they are masked out before comparing.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
}

void TestIniSave::linkToRegularFileStaysALink() {
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("Documents")));
    QVERIFY(QDir().mkpath(dir.filePath("real")));
    const QString target = dir.filePath("real/config.ini");
    const QString path = dir.filePath("Documents/config.ini");
    QVERIFY(writeAll(target, "[SYS]\r\nname1=A\r\n"));
    // A chain: Documents/config.ini -> hop -> ../real/config.ini (relative).
    QVERIFY(QFile::link(QStringLiteral("../real/config.ini"), dir.filePath("Documents/hop")));
    // Each relative link is resolved from the folder that holds it, not from the working
    // directory: "hop" is looked up in Documents, and "../real" starts there too.
    QVERIFY(QFile::link(QStringLiteral("hop"), path));

    IniFile ini(path);
    QCOMPARE(ini.ReadString(Sys, QStringLiteral("name1"), "?"), QStringLiteral("A"));
    ini.WriteString(Sys, QStringLiteral("name1"), QStringLiteral("B"));
    QCOMPARE(ini.flush(), std::nullopt);
    QVERIFY(QFileInfo(path).isSymbolicLink());
    QVERIFY(QFileInfo(dir.filePath("Documents/hop")).isSymbolicLink());
    // The new content went through both links into the real file. A saved section ends with an
    // empty line, hence the second line end that the seed did not have.
    QCOMPARE(readAll(target), QByteArray("[SYS]\r\nname1=B\r\n\r\n"));
    // Checked in both folders, since a temporary file could be left beside the target or beside
    // the link.
    QCOMPARE(othersIn(dir.filePath("real")), QStringList());
    QCOMPARE(othersIn(dir.filePath("Documents")), QStringList{QStringLiteral("hop")});
}

void TestIniSave::danglingLinkIsAFirstStart() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    // The folder "elsewhere" does not exist either, so the flush has to create it before it can
    // write the link's target.
    const QString target = dir.filePath("elsewhere/kept.ini");
    QVERIFY(QFile::link(target, path));

    IniFile ini(path);
    QCOMPARE(ini.ReadString(Sys, QStringLiteral("name1"), "default"), QStringLiteral("default"));
    ini.WriteBool(Sys, QStringLiteral("Pause1"), true);
    QCOMPARE(ini.flush(), std::nullopt);
    QVERIFY(QFileInfo(path).isSymbolicLink());
    QCOMPARE(readAll(target), QByteArray("[SYS]\r\nPause1=1\r\n\r\n"));
}

void TestIniSave::linkToFifoIsNeverReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    const QString fifo = dir.filePath("pipe");
    IniFile ini(path);  // a first start; the link appears while the board runs
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QVERIFY(QFile::link(fifo, path));

    ini.WriteBool(Sys, QStringLiteral("Pause1"), true);
    const std::optional<QString> error = ini.flush();
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(prefixOf(path)) && error->contains("not a regular file"),
             qPrintable(*error));
    // Replacing either end would lose something: a rename over the link drops the link, one over
    // its target drops the pipe.
    QCOMPARE(QFileInfo(path).symLinkTarget(), fifo);
    struct stat st {};
    // The pipe is looked at with lstat and never opened: opening a FIFO for reading blocks until a
    // writer turns up.
    QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(othersIn(dir.path()), QStringList{QStringLiteral("pipe")});
}

void TestIniSave::leftoversOfACrashAreRemovedAtOpen() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, typicalFile()));
    QVERIFY(writeAll(dir.filePath(".config.ini.scoreboard-a1B2c3"), "[SYS]\r\n"));
    // An empty one stands for a crash between creating the temporary file and writing its first
    // byte.
    QVERIFY(writeAll(dir.filePath(".config.ini.scoreboard-zzzzzz"), QByteArray()));
    // Not ours, or not a regular file: kept.
    const QStringList kept = {QStringLiteral(".config.ini.scoreboard-dir"),
                              QStringLiteral(".config.ini.scoreboard-link"),
                              QStringLiteral("config.ini.AbC123"),
                              QStringLiteral("config.ini.backup"), QStringLiteral("notes.txt")};
    QVERIFY(QDir().mkdir(dir.filePath(kept[0])));
    // The link dangles until the loop below creates notes.txt. Its target is checked at the end,
    // so that neither the link nor the file behind it may be removed.
    QVERIFY(QFile::link(QStringLiteral("notes.txt"), dir.filePath(kept[1])));
    for (const QString& name : kept.mid(2))
        QVERIFY(writeAll(dir.filePath(name), "user's own"));

    // Opening alone has to clean up; no flush follows.
    const IniFile ini(path);
    // The comparison minds the order, so `kept` must stay listed in the order othersIn returns.
    QCOMPARE(othersIn(dir.path()), kept);
    QCOMPARE(readAll(dir.filePath("notes.txt")), QByteArray("user's own"));
    QCOMPARE(readAll(path), typicalFile());
}

// Whether a folder reached the disk cannot be seen from inside; strace shows
// the calls. The trace of one flush to `path` by a child process, or why none.
QString traceFlush(const QString& path, bool* ok) {
    *ok = false;
    QProcess child;
    // LeakSanitizer cannot run under a tracer; a sanitizer build would fail
    // on that alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Appended, so that options already set stay in force; the leading colon separates it from
    // them.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(env);
    // The test program traces itself: "--flush" sends the child into the short branch of main. -f
    // also follows threads and processes it starts.
    child.start(QStringLiteral("strace"),
                {QStringLiteral("-f"), QStringLiteral("-e"),
                 QStringLiteral("trace=mkdir,mkdirat,openat,fsync,rename,renameat,renameat2"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("--flush"), path});
    // strace passes on the exit status of the program it ran, so a flush that returned an error
    // ends up here as 1.
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return QStringLiteral("strace or the flush failed: ") + child.readAllStandardError();
    *ok = true;
    return QString::fromLocal8Bit(child.readAllStandardError());
}

// Whether, after position `from` of the trace, the folder is opened and the
// descriptor synced.
bool syncedAfter(const QString& trace, qsizetype from, const QString& folder) {
    // For example, `openat(AT_FDCWD, "/tmp/x/real", O_RDONLY|O_DIRECTORY) = 5` captures 5, and
    // then `fsync(5) = 0` has to follow. The path is escaped because it may hold characters with a
    // meaning in a pattern.
    const QRegularExpression open(
        QStringLiteral("openat\\(AT_FDCWD, \"%1\", [^)]*O_DIRECTORY[^)]*\\) = (\\d+)")
            .arg(QRegularExpression::escape(folder)));
    const QRegularExpressionMatch opened = open.match(trace, from);
    if (!opened.hasMatch())
        return false;
    const QRegularExpression sync(QStringLiteral("fsync\\(%1\\)\\s*= 0").arg(opened.captured(1)));
    // The search starts behind the open, since the same descriptor number may have been synced
    // earlier for another file.
    return sync.match(trace, opened.capturedEnd()).hasMatch();
}

void TestIniSave::newFoldersAreSynced() {
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QSKIP("strace is not installed");
    QTemporaryDir dir;
    bool ok = false;
    const QString trace = traceFlush(dir.filePath("home/user/Documents/config.ini"), &ok);
    QVERIFY2(ok, qPrintable(trace));
    // After each mkdir its parent is opened and synced.
    for (const QString& made : {QStringLiteral("home"), QStringLiteral("home/user"),
                                QStringLiteral("home/user/Documents")}) {
        const QString folder = dir.filePath(made);
        // The closing quote keeps "home" from matching "home/user", and the 0 that begins an octal
        // mode picks the mkdir call: the flags of an openat begin with a letter.
        const qsizetype mk = trace.indexOf(QStringLiteral("\"%1\", 0").arg(folder));
        QVERIFY2(mk >= 0, qPrintable(trace));
        // The parent holds the entry of the new folder: for "home/user" that is "home", for "home"
        // the temporary folder itself.
        QVERIFY2(syncedAfter(trace, mk, QFileInfo(folder).path()), qPrintable(trace));
    }
}

void TestIniSave::renameIsSyncedInTheTargetsFolder() {
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QSKIP("strace is not installed");
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("Documents")));
    QVERIFY(QDir().mkpath(dir.filePath("real")));
    QVERIFY(writeAll(dir.filePath("real/config.ini"), "[SYS]\r\n"));
    QVERIFY(
        QFile::link(QStringLiteral("../real/config.ini"), dir.filePath("Documents/config.ini")));
    bool ok = false;
    const QString trace = traceFlush(dir.filePath("Documents/config.ini"), &ok);
    QVERIFY2(ok, qPrintable(trace));
    // Both names must lie in "real": the temporary file is made beside the link's target, where a
    // rename cannot cross file systems. The name pattern also takes renameat and renameat2.
    const QRegularExpression rename(
        QStringLiteral("rename[a-z0-9]*\\([^\\n]*\"%1/[^\"]*\", [^\\n]*\"%1/config.ini\"")
            .arg(QRegularExpression::escape(dir.filePath("real"))));
    const QRegularExpressionMatch renamed = rename.match(trace);
    QVERIFY2(renamed.hasMatch(), qPrintable(trace));
    // Searched from the end of the rename, as a sync made before it would not cover the new entry.
    QVERIFY2(syncedAfter(trace, renamed.capturedEnd(), dir.filePath("real")), qPrintable(trace));
    QVERIFY(QFileInfo(dir.filePath("Documents/config.ini")).isSymbolicLink());
}

// Written out instead of a QTest macro because the program has two roles: the test run, and the
// child that traceFlush starts.
int main(int argc, char** argv) {
    // The traced child: one flush to the path given.
    if (argc == 3 && qstrcmp(argv[1], "--flush") == 0) {
        IniFile ini(QString::fromLocal8Bit(argv[2]));
        ini.WriteBool(Sys, QStringLiteral("Pause1"), true);
        // An error text counts as true, so a failed flush exits with 1 and traceFlush reports it.
        return ini.flush() ? 1 : 0;
    }
    // traceFlush asks for applicationFilePath, which needs this object to exist.
    QCoreApplication app(argc, argv);
    TestIniSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inisave_unix.moc"
