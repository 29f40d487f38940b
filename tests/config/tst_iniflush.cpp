// Where the file goes, and what happens when it cannot be read or written,
// as Linux has its folders and files.
#include <QDir>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "config/ConfigReadError.h"
#include "config/IniFile.h"
#include "support/Files.h"
#include "support/StoreFaults_unix.h"

#include <fcntl.h>
#include <unistd.h>

using config::IniFile;

class TestIniFlush : public QObject {
    Q_OBJECT
private slots:
    void failedFlushKeepsEverything_data();
    void failedFlushKeepsEverything();
    void missingFoldersAreCreated();
    void unreadableFileThrows_data();
    void unreadableFileThrows();
    void largestFileLoads();
    void defaultPathIsInDocuments();
};

static QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void TestIniFlush::failedFlushKeepsEverything_data() {
    // obstacle: a path (relative to the temporary folder) that stands in the
    // way, made a regular file or a folder; path: the configuration file.
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("obstacleIsFolder");
    QTest::addColumn<QString>("path");
    QTest::newRow("regular file where Documents should be")
        << "Documents" << false << "Documents/config.ini";
    QTest::newRow("regular file where a parent of Documents should be")
        << "home" << false << "home/user/Documents/config.ini";
    QTest::newRow("folder where the file should be") << "config.ini" << true << "config.ini";
}

void TestIniFlush::failedFlushKeepsEverything() {
    QFETCH(QString, obstacle);
    QFETCH(bool, obstacleIsFolder);
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QString file = dir.filePath(path);
    IniFile ini(file);
    ini.WriteInteger("SYS", "cur_Game", 3);

    const QString blocker = dir.filePath(obstacle);
    QVERIFY(obstacleIsFolder ? QDir().mkdir(blocker) : writeAll(blocker, "not a folder"));
    const std::optional<QString> error = ini.flush();
    QVERIFY(error.has_value());
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(native(file));
    QVERIFY2(error->startsWith(prefix) && error->size() > prefix.size(), qPrintable(*error));

    // The operator clears the way; the next flush writes what came before and after.
    ini.WriteBool("SYS", "Pause1", true);
    QVERIFY(obstacleIsFolder ? QDir(blocker).removeRecursively() : QFile::remove(blocker));
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(file), QByteArray("[SYS]\r\ncur_Game=3\r\nPause1=1\r\n\r\n"));
}

void TestIniFlush::missingFoldersAreCreated() {
    QTemporaryDir dir;
    const QString file = dir.filePath("new/user/Documents/config.ini");
    IniFile ini(file);
    QVERIFY(!QDir(dir.filePath("new")).exists());  // opening creates nothing
    ini.WriteString("SYS", "name1", "A");
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(file), QByteArray("[SYS]\r\nname1=A\r\n\r\n"));
}

void TestIniFlush::unreadableFileThrows_data() {
    // What stands at config.ini; each must end start-up with the path and a
    // reason, and stay as it was.
    unreadableFileRows();
}

void TestIniFlush::unreadableFileThrows() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const UnreadableHome unreadable(kind);
    if (QTest::currentTestFailed())
        return;
    const QString file = unreadable.path();
    const QString fifo = unreadable.fifo();
    // Should the open block on the FIFO, a writer that comes and goes lets it
    // go on, and the test fails instead of hanging.
    QSemaphore loaded;
    const std::unique_ptr<QThread, void (*)(QThread*)> unblocker(
        QThread::create([&] {
            if (loaded.tryAcquire(1, 3000))
                return;  // the open came back by itself
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            const int fd2 = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK);
            if (fd2 >= 0)
                ::close(fd2);
        }),
        [](QThread* thread) {
            thread->wait();
            delete thread;
        });
    if (kind.contains("fifo"))
        unblocker->start();
    try {
        IniFile ini(file);
        loaded.release();
        QFAIL(qPrintable(kind + " was loaded"));
    } catch (const config::ConfigReadError& e) {
        loaded.release();
        QCOMPARE(e.path, native(file));
        QVERIFY2(e.reason.contains(reason), qPrintable(e.reason));
        QVERIFY(QString::fromStdString(e.what()).contains(native(file)));
    }
    unreadable.checkUntouched();
}

void TestIniFlush::largestFileLoads() {
    // Exactly 4 MiB: the last line is still read.
    QTemporaryDir dir;
    const QString file = dir.filePath("config.ini");
    QByteArray bytes = "[SYS]\r\n";
    const QByteArray tail = "\r\nname1=last\r\n";
    bytes += QByteArray(config::MaxFileSize - bytes.size() - tail.size(), ';') + tail;
    QCOMPARE(bytes.size(), config::MaxFileSize);
    QVERIFY(writeAll(file, bytes));
    QCOMPARE(IniFile(file).ReadString("SYS", "name1", "?"), QStringLiteral("last"));
}

void TestIniFlush::defaultPathIsInDocuments() {
    // The test runs with a private HOME and no user-dirs file, so Documents
    // is $HOME/Documents.
    QCOMPARE(config::defaultConfigPath(), qEnvironmentVariable("HOME") + "/Documents/config.ini");
}

QTEST_GUILESS_MAIN(TestIniFlush)
#include "tst_iniflush.moc"
