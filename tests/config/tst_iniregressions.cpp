// Replays hostile seed files and every input the fuzzers ever broke the
// loader with: each must load, read, write and flush, and a flushed file must
// come back unchanged through another load and flush.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "fuzz/IniLoadCheck.h"

class TestIniRegressions : public QObject {
    Q_OBJECT
private slots:
    void survives_data();
    void survives();
};

void TestIniRegressions::survives_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QDir data(QStringLiteral(INI_TEST_DATA_DIR));
    int files = 0;
    for (const QString& folder : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
        const QDir dir(data.filePath(folder));
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(folder + '/' + info.fileName()))
                << readAll(info.absoluteFilePath());
            ++files;
        }
    }
    // The seeds must be there, or this test would silently check nothing.
    QVERIFY2(files >= 5,
             qPrintable(QStringLiteral("only %1 files under %2").arg(files).arg(data.path())));

    QTest::newRow("only NUL bytes") << QByteArray(4096, '\0');
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r\r\r\n\n", 8).repeated(1000);
    QTest::newRow("lone UTF-16LE mark and one byte") << QByteArray("\xFF\xFE\x5B");
    QTest::newRow("UTF-16BE mark alone") << QByteArray("\xFE\xFF");
    QTest::newRow("ten thousand headers of one section")
        << QByteArray("[SYS]\r\nk=1\r\n") + QByteArray("[sys]\r\nk=2\r\n").repeated(10000);
    QTest::newRow("a key written over a value-less line")
        << QByteArray("[SYS]\r\ncur_Game\r\nfqqat1\r\nterm1\r\n");
}

void TestIniRegressions::survives() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> failure =
        inicheck::loadReadWriteFlush(dir.filePath(QStringLiteral("config.ini")), bytes);
    QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
}

QTEST_GUILESS_MAIN(TestIniRegressions)
#include "tst_iniregressions.moc"
