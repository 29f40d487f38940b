// Where the file goes, and what happens when it cannot be read or written.
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "IniTestFiles.h"
#include "config/IniFile.h"

using config::IniFile;
using initest::readBytes;
using initest::writeBytes;

class TestIniFlush : public QObject {
    Q_OBJECT
private slots:
    void failedFlushKeepsEverything_data();
    void failedFlushKeepsEverything();
    void missingFoldersAreCreated();
    void unreadableFileThrows();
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
    QVERIFY(obstacleIsFolder ? QDir().mkdir(blocker) : writeBytes(blocker, "not a folder"));
    const std::optional<QString> error = ini.flush();
    QVERIFY(error.has_value());
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(native(file));
    QVERIFY2(error->startsWith(prefix) && error->size() > prefix.size(), qPrintable(*error));

    // The operator clears the way; the next flush writes what came before and after.
    ini.WriteBool("SYS", "Pause1", true);
    QVERIFY(obstacleIsFolder ? QDir(blocker).removeRecursively() : QFile::remove(blocker));
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readBytes(file), QByteArray("[SYS]\r\ncur_Game=3\r\nPause1=1\r\n\r\n"));
}

void TestIniFlush::missingFoldersAreCreated() {
    QTemporaryDir dir;
    const QString file = dir.filePath("new/user/Documents/config.ini");
    IniFile ini(file);
    QVERIFY(!QDir(dir.filePath("new")).exists());  // opening creates nothing
    ini.WriteString("SYS", "name1", "A");
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readBytes(file), QByteArray("[SYS]\r\nname1=A\r\n\r\n"));
}

void TestIniFlush::unreadableFileThrows() {
    QTemporaryDir dir;
    const QString file = dir.filePath("config.ini");
    QVERIFY(QDir().mkdir(file));
    QVERIFY(writeBytes(file + "/inside", "x"));
    try {
        IniFile ini(file);
        QFAIL("a folder named config.ini was loaded");
    } catch (const config::ConfigReadError& e) {
        QCOMPARE(e.path, native(file));
        QVERIFY(!e.reason.isEmpty());
        QVERIFY(QString::fromStdString(e.what()).contains(native(file)));
    }
    QVERIFY(QFileInfo(file).isDir());
    QCOMPARE(readBytes(file + "/inside"), QByteArray("x"));
}

void TestIniFlush::defaultPathIsInDocuments() {
    // The test runs with a private HOME and no user-dirs file, so Documents
    // is $HOME/Documents.
    QCOMPARE(config::defaultConfigPath(), qEnvironmentVariable("HOME") + "/Documents/config.ini");
}

QTEST_GUILESS_MAIN(TestIniFlush)
#include "tst_iniflush.moc"
