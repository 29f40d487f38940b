// A configuration file at the size start-up still opens: the board saves
// what fits and refuses, with the error box, any save that would grow the
// file past it, so the next start always opens the board.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include "config/IniFile.h"
#include "support/BoardHome.h"
#include "support/ModalAnswer.h"
#include "support/SaveReasons.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

class TestBoardSizeLimit : public QObject {
    Q_OBJECT
private slots:
    void growingPastTheLimitIsAFailedSave_data();
    void growingPastTheLimitIsAFailedSave();
};

void TestBoardSizeLimit::growingPastTheLimitIsAFailedSave_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("exactly 4 MiB") << config::MaxFileSize;
    QTest::newRow("4 MiB less 8 bytes") << config::MaxFileSize - 8;
}

void TestBoardSizeLimit::growingPastTheLimitIsAFailedSave() {
    QFETCH(qsizetype, size);
    BoardHome home;
    // Game 1 at 5-3, no time-out taken, and a long note of the operator's
    // that brings the file to the size of the row (comments are not kept).
    QByteArray bytes("[SYS]\r\ncur_Game=1\r\nScore1=5\r\nScore2=3\r\nPause1=0\r\nPause2=0\r\n");
    const QByteArray key("Notes="), tail("\r\n\r\n");  // as the store ends a section
    bytes += key + QByteArray(size - bytes.size() - key.size() - tail.size(), 'x') + tail;
    QCOMPARE(bytes.size(), size);
    {
        QFile file(home.configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), size);
    }

    ModalCloser closer(QMessageBox::Ok);
    auto board = openBoard();
    board->show();
    // The T click rewrites "Pause1=0" as "Pause1=1": the same size, saved.
    auto* t1 = board->findChild<toolkit::TagLabel*>(QStringLiteral("T1"));
    QVERIFY(t1 != nullptr);
    emit t1->clicked();
    QCOMPARE(closer.count(), 0);
    const QByteArray afterTimeOut = home.bytes();
    QVERIFY(afterTimeOut.contains("Pause1=1\r\n"));
    QCOMPARE(afterTimeOut.size(), size);

    // 11-3 (points write nothing), then next game adds the finished game's
    // keys: past the limit, a failed save.
    auto* pointA = board->findChild<QAction*>(QStringLiteral("Act_A_inc"));
    QVERIFY(pointA != nullptr);
    for (int point = 5; point < 11; ++point)
        pointA->trigger();
    QCOMPARE(home.bytes(), afterTimeOut);
    auto* nextGame = board->findChild<QAction*>(QStringLiteral("Action_NextJu"));
    QVERIFY(nextGame != nullptr);
    nextGame->trigger();
    QTRY_COMPARE(closer.count(), 1);
    // The path as the system writes it, and the system's words for a file
    // too large (Windows' for its error 223).
    QVERIFY2(closer.texts().first().contains(QDir::toNativeSeparators(home.configPath())),
             qPrintable(closer.texts().first()));
    QVERIFY2(closer.texts().first().contains(tooLargeReason()), qPrintable(closer.texts().first()));
    QCOMPARE(home.bytes(), afterTimeOut);
    board.reset();

    // The restart opens the board, with the time-out still taken.
    std::unique_ptr<Tfrmmain> restarted;
    try {
        restarted = openBoard();
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    auto* restartedT1 = restarted->findChild<toolkit::TagLabel*>(QStringLiteral("T1"));
    QVERIFY(restartedT1 != nullptr);
    QVERIFY(restartedT1->isHidden());
}

QTEST_MAIN(TestBoardSizeLimit)
#include "tst_board_sizelimit.moc"
