// Time-outs taken at the board's markers: refused while the game is
// locked, recorded on disk before the countdown shows, no countdown when the
// save fails, and the shortcut's path, which records nothing.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>

#include "CountdownFixture.h"
#include "config/IniFile.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/ModalAnswer.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/TickSchedule.h"
#include "ui/untTimer/untTimer.h"

using toolkit::NamedColorComboBox;
using toolkit::NumberBox;

namespace {

// Reads the configuration file at the moment a countdown window is shown.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QString path) : m_path(std::move(path)) {}
    // Overwritten at a further countdown show, so it goes with the latest one; it stays null while
    // shows is 0.
    QByteArray fileAtShow;
    int shows = 0;

protected:
    // Installed on qApp, so it sees an event before the receiving object does: the file is read
    // before the countdown window handles its own show event. The labels inside the window get
    // Show events too, and the cast keeps them out of the count.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<Tfrm_timer*>(watched) != nullptr) {
            ++shows;
            fileAtShow = bytesOrAbsent(m_path);
        }
        // False lets the event travel on; true would swallow the very show that is being watched.
        return false;
    }

private:
    QString m_path;
};

}  // namespace

class TestCountdownMarkers : public QObject, private CountdownFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, not just around each function, so setUp
    // and tearDown run twice for a table of two rows.
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void markerRefusedWhileLocked_data();
    void markerRefusedWhileLocked();
    void markerWritesBeforeShowing_data();
    void markerWritesBeforeShowing();
    void failedMarkerSaveOpensNoCountdown_data();
    void failedMarkerSaveOpensNoCountdown();
    void shortcutPathWritesNothing();
};

void TestCountdownMarkers::markerRefusedWhileLocked_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("game decided at 11-9")
        << QStringList{QStringLiteral("Score1=11"), QStringLiteral("Score2=9")};
    // Games 1 and 2 went to A, 11-4 and 11-6. Two wins decide a best of three, so the match is
    // over although game 3 has no points yet: here the lock cannot come from the current score.
    QTest::newRow("best of 3 won 2-0")
        << QStringList{QStringLiteral("mode=0"),          QStringLiteral("cur_Game=3"),
                       QStringLiteral("Score_Game1A=11"), QStringLiteral("Score_Game1B=4"),
                       QStringLiteral("Score_Game2A=11"), QStringLiteral("Score_Game2B=6")};
}

// A refusal has to show in four places: the file, the countdown window, the store and the match's
// own record of time-outs.
void TestCountdownMarkers::markerRefusedWhileLocked() {
    QFETCH(QStringList, lines);
    writeConfig(lines);
    // Taken before the board exists, so the comparison below also covers anything written while
    // the board is built.
    const QByteArray before = m_home->bytes();
    Tfrmmain& board = makeBoard();
    QVERIFY(board.IsScoringLocked());
    QTest::mouseClick(parts::T1(board), Qt::LeftButton);
    QTest::mouseClick(parts::T2(board), Qt::LeftButton);
    QCOMPARE(m_home->bytes(), before);
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(!BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause1"), false));
    QVERIFY(!BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause2"), false));
    QVERIFY(!BoardProbe::match(board).timeOutTaken(match::Side::A));
    QVERIFY(!BoardProbe::match(board).timeOutTaken(match::Side::B));
}

// The test writes no configuration first, so the file column is the whole expected content: the
// section, the one key and the closing blank line, with CRLF line ends.
void TestCountdownMarkers::markerWritesBeforeShowing_data() {
    QTest::addColumn<bool>("sideA");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("T1 writes Pause1 and counts side A's time-out")
        << true << QByteArray("[SYS]\r\nPause1=1\r\n\r\n");
    QTest::newRow("T2 writes Pause2 and counts side B's time-out")
        << false << QByteArray("[SYS]\r\nPause2=1\r\n\r\n");
}

void TestCountdownMarkers::markerWritesBeforeShowing() {
    QFETCH(bool, sideA);
    QFETCH(QByteArray, file);
    Tfrmmain& board = makeBoard();
    board.show();
    ShowWatcher watcher(configPath());
    qApp->installEventFilter(&watcher);
    sideA ? QTest::mouseClick(parts::T1(board), Qt::LeftButton)
          : QTest::mouseClick(parts::T2(board), Qt::LeftButton);
    // The click is delivered before mouseClick returns, and the number of shows is compared
    // without a wait, so the countdown has to open within the click itself.
    qApp->removeEventFilter(&watcher);

    QCOMPARE(watcher.shows, 1);
    // Reading the file only now would not tell the order, since a save made after the show would
    // leave the same bytes.
    QCOMPARE(watcher.fileAtShow, file);
    QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("T"));
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("60"));
    QCOMPARE(parts::T1(board)->isVisible(), !sideA);
    QCOMPARE(parts::T2(board)->isVisible(), sideA);
    QCOMPARE(BoardProbe::match(board).timeOutTaken(match::Side::A), sideA);
    QCOMPARE(BoardProbe::match(board).timeOutTaken(match::Side::B), !sideA);
    // Taken for good: applying the settings keeps the marker hidden.
    window().timerClick();
    BoardProbe::applySettings(board);
    QCOMPARE(parts::T1(board)->isVisible(), !sideA);
    QCOMPARE(parts::T2(board)->isVisible(), sideA);
}

void TestCountdownMarkers::failedMarkerSaveOpensNoCountdown_data() {
    QTest::addColumn<bool>("sideA");
    QTest::newRow("T1: box, T1 stays, a second click counts") << true;
    QTest::newRow("T2: box, T2 stays, a second click counts") << false;
}

void TestCountdownMarkers::failedMarkerSaveOpensNoCountdown() {
    QFETCH(bool, sideA);
    // A file where the Documents folder belongs: no flush can succeed.
    m_home->blockDocuments();
    Tfrmmain& board = makeBoard();
    board.show();
    toolkit::TagLabel* marker = sideA ? parts::T1(board) : parts::T2(board);
    const QString key = sideA ? QStringLiteral("Pause1") : QStringLiteral("Pause2");

    // Has to be set up before the click: the message box runs its own modal loop, and the click
    // does not return until something answers it.
    const auto seen = answerNextModal(QMessageBox::Ok);
    QTest::mouseClick(marker, Qt::LeftButton);
    QVERIFY(seen->answered);
    QVERIFY(seen->text.contains(QStringLiteral("config.ini")));
    // The failed save ended the time-out: no countdown, the marker stays.
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(marker->isVisible());
    // Memory keeps what was written, for the next save.
    QVERIFY(BoardProbe::store(board).ReadBool(Sys, key, false));

    // Writable again: the second click writes, saves and counts.
    m_home->unblockDocuments();
    QVERIFY(QDir().mkpath(m_home->documents()));
    ShowWatcher watcher(configPath());
    qApp->installEventFilter(&watcher);
    QTest::mouseClick(marker, Qt::LeftButton);
    qApp->removeEventFilter(&watcher);
    QCOMPARE(watcher.shows, 1);
    // The key was already in memory from the first click; writing it again must give one line, not
    // two. For side A the file is the section line, Pause1=1 and a blank line.
    QCOMPARE(watcher.fileAtShow, "[SYS]\r\n" + key.toLatin1() + "=1\r\n\r\n");
    QVERIFY(window().isVisible());
    QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("T"));
    QVERIFY(marker->isHidden());
}

// The score of 11-9 locks the board for the markers, yet the shortcut's action still opens the
// countdown. What it changes is on screen, the window and the hidden marker; file, store and match
// stay as they were.
void TestCountdownMarkers::shortcutPathWritesNothing() {
    writeConfig({QStringLiteral("Score1=11"), QStringLiteral("Score2=9"),
                 QStringLiteral("PauseSeconds=3")});
    const QByteArray before = m_home->bytes();
    Tfrmmain& board = makeBoard();
    QVERIFY(parts::Action_pause1(board) != nullptr);
    parts::Action_pause1(board)->trigger();
    QVERIFY(parts::frm_timer(board) != nullptr);
    QVERIFY(window().isVisible());
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("3"));
    // Asks isHidden rather than isVisible because the board is never shown here: a child of a
    // hidden window is not visible in any case, so isVisible would prove nothing.
    QVERIFY(parts::T1(board)->isHidden());
    QCOMPARE(m_home->bytes(), before);
    QVERIFY(!BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause1"), false));
    // Nothing is recorded: applying the settings brings the marker back.
    QVERIFY(!BoardProbe::match(board).timeOutTaken(match::Side::A));
    window().timerClick();
    BoardProbe::applySettings(board);
    QVERIFY(!parts::T1(board)->isHidden());
}

QTEST_MAIN(TestCountdownMarkers)
#include "tst_countdown_markers.moc"
