// A process killed in the middle of a flush leaves the previous file whole.
// The test binary doubles as the victim: run with --flush-loop it flushes
// two alternating contents until it is killed.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "config/IniFile.h"
#include "support/Files.h"

using config::IniFile;

namespace {

const char kLoopArg[] = "--flush-loop";
const int kKeys = 500;  // about 60 kB per flush, so some kills land inside writes

QString fill(char c) {
    return QString(100, QChar(c));
}

// The exact file a flush writes when every key holds fill(c).
QByteArray expectedFile(char c) {
    QByteArray bytes = "[SYS]\r\n";
    const QByteArray value = fill(c).toLatin1();
    for (int i = 0; i < kKeys; ++i)
        bytes += "k" + QByteArray::number(i) + "=" + value + "\r\n";
    return bytes + "\r\n";
}

int flushLoop(const QString& path) {
    IniFile ini(path);
    for (int round = 0;; ++round) {
        const QString value = fill(round % 2 == 0 ? 'b' : 'a');
        for (int i = 0; i < kKeys; ++i)
            ini.WriteString("SYS", "k" + QString::number(i), value);
        if (const std::optional<QString> error = ini.flush()) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        // Tells the parent the loop runs, so its kill lands among flushes.
        std::printf("flushed\n");
        std::fflush(stdout);
    }
}

}  // namespace

class TestIniFlushCrash : public QObject {
    Q_OBJECT
private slots:
    void killedFlushLeavesOneWholeFile();
};

void TestIniFlushCrash::killedFlushLeavesOneWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    const QByteArray a = expectedFile('a');
    const QByteArray b = expectedFile('b');
    QVERIFY(writeAll(path, a));

    int kills = 0;
    qsizetype leftovers = 0;
    QElapsedTimer timer;
    timer.start();
    while (kills < 40 && timer.elapsed() < 4000) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {kLoopArg, path});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForReadyRead(10000), child.readAllStandardError().constData());
        QThread::msleep(QRandomGenerator::global()->bounded(0, 60));
        QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
        child.kill();
        QVERIFY(child.waitForFinished());
        ++kills;

        const QByteArray now = readAll(path);
        QVERIFY2(now == a || now == b,
                 qPrintable(QStringLiteral("after kill %1 the file holds %2 bytes")
                                .arg(kills)
                                .arg(now.size())));
        // A kill between creating the temporary file and the rename may leave
        // it behind, under our own prefix only; the next open removes it.
        QStringList others = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        others.removeAll(QStringLiteral("config.ini"));
        for (const QString& name : others)
            QVERIFY2(name.startsWith(QStringLiteral(".config.ini.scoreboard-")), qPrintable(name));
        leftovers += others.size();
        const IniFile ini(path);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("config.ini")});
        const QString last = ini.ReadString("SYS", "k" + QString::number(kKeys - 1), "missing");
        QVERIFY(last == fill('a') || last == fill('b'));
    }
    qInfo("%d kills, %lld temporary files left behind and removed", kills,
          static_cast<long long>(leftovers));
}

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], kLoopArg) == 0)
        return flushLoop(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestIniFlushCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_iniflushcrash.moc"
