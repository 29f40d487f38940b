// The quit and reset confirmations, and the change of ends.
//
// Mouse events go through the window system, so a click lands on the
// topmost control that takes clicks, as the operator's would.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "CommandsOnBoard.h"
#include "support/BoardChecks.h"
#include "support/BoardDriver.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/ModalAnswer.h"
#include "support/Modifiers.h"
#include "support/WindowActivation.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

using toolkit::PercentGridLayout;

namespace {

using namespace keymods;

// The exit code of a run of the event loop that nothing ended.
constexpr int kStillRunning = 77;

}  // namespace

class TestCommandsConfirm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void quitConfirmation_data();
    void quitConfirmation();
    void resetConfirmation_data();
    void resetConfirmation();
    void changeOfEnds();
};

void TestCommandsConfirm::initTestCase() {
    // Only the quit command may end a run of the event loop here.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCommandsConfirm::quitConfirmation_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("OK ends the program") << QMessageBox::Ok << true;
    QTest::newRow("Cancel keeps it running") << QMessageBox::Cancel << false;
    QTest::newRow("closing the box keeps it running") << QMessageBox::NoButton << false;
}

void TestCommandsConfirm::quitConfirmation() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, quits);
    BoardHome home;
    home.writeConfig({QStringLiteral("cur_Game=2"), QStringLiteral("Score_Game1A=11"),
                      QStringLiteral("Score_Game1B=4")});
    const QByteArray before = home.bytes();
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    parts::Act_A_inc(board)->trigger();  // a point held only in memory

    const auto seen = answerNextModal(answer);
    QTimer::singleShot(0, board.get(), [&] { parts::Action_quit(board)->trigger(); });
    // The program's own event loop, as it runs in use; only quitting ends it
    // before the fallback does.
    QTimer fallback;
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    fallback.start(3000);
    const int code = QCoreApplication::exec();

    QVERIFY(seen->answered);
    QCOMPARE(seen->text, QStringLiteral("您确认退出吗？"));
    QCOMPARE(code, quits ? 0 : kStillRunning);
    // Quitting writes nothing: the file holds what was last flushed.
    QCOMPARE(home.bytes(), before);
}

void TestCommandsConfirm::resetConfirmation_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("resets");
    QTest::newRow("OK resets and writes") << QMessageBox::Ok << true;
    QTest::newRow("Cancel leaves match and file") << QMessageBox::Cancel << false;
    QTest::newRow("closing leaves match and file") << QMessageBox::NoButton << false;
}

void TestCommandsConfirm::resetConfirmation() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, resets);
    BoardHome home;
    home.writeConfig({QStringLiteral("cur_Game=3"), QStringLiteral("Score_Game1A=11"),
                      QStringLiteral("Score_Game1B=4"), QStringLiteral("Score_Game2A=9"),
                      QStringLiteral("Score_Game2B=11"), QStringLiteral("Pause1=1")});
    const QByteArray before = home.bytes();
    auto board = home.makeBoard();
    parts::Act_A_inc(board)->trigger();
    parts::Act_B_inc(board)->trigger();

    const auto seen = answerNextModal(answer);
    parts::Action_reset(board)->trigger();

    QVERIFY(seen->answered);
    QCOMPARE(seen->text, QStringLiteral("您确认重置比赛吗？"));
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->defaultButton, QMessageBox::Ok);
    if (resets) {
        QCOMPARE(BoardProbe::match(*board).cur_Game(), 1);
        QCOMPARE(BoardProbe::match(*board).S_A(), 0);
        QCOMPARE(parts::j2(board)->text(), QStringLiteral("0"));
        QCOMPARE(home.value(QStringLiteral("cur_Game")), QStringLiteral("1"));
        QCOMPARE(home.value(QStringLiteral("Score_Game1A")), QStringLiteral("0"));
    } else {
        QCOMPARE(BoardProbe::match(*board).cur_Game(), 3);
        QCOMPARE(BoardProbe::match(*board).S_A(), 1);
        QCOMPARE(BoardProbe::match(*board).S_B(), 1);
        QCOMPARE(parts::j1(board)->text(), QStringLiteral("1"));
        QCOMPARE(home.bytes(), before);
    }
}

void TestCommandsConfirm::changeOfEnds() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    PercentGridLayout* grid = parts::G_MainLayout(board);
    QList<QWidget*> start;
    for (int entry = 0; entry < grid->entryCount(); ++entry)
        start << grid->entryControl(entry);
    QVERIFY(!shownOnRight(*board, parts::DecA(board)));

    parts::Action_Swap(board)->trigger();
    for (int entry = 0; entry < grid->entryCount(); ++entry) {
        // Entries 0..9 are mirror pairs: each takes its partner's control.
        const int from = entry < 10 ? entry ^ 1 : entry;
        QCOMPARE(grid->entryControl(entry), start[from]);
    }
    QTRY_VERIFY(shownOnRight(*board, parts::DecA(board)));
    QVERIFY(shownOnRight(*board, parts::s1(board)));
    QVERIFY(shownOnRight(*board, parts::p1(board)));
    QVERIFY(!shownOnRight(*board, parts::DecB(board)));

    // Side A's controls still act for side A, wherever they are shown.
    QTest::keyClick(board.get(), Qt::Key_A, Ctrl);
    QTest::keyClick(board.get(), Qt::Key_A, Ctrl);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("2"));
    QTest::mouseClick(parts::DecA(board), Qt::LeftButton);
    QCOMPARE(BoardProbe::match(*board).S_A(), 1);
    QCOMPARE(BoardProbe::match(*board).S_B(), 0);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("1"));
    // The strip does not move: side A's row stays on top.
    QVERIFY(centreOnBoard(*board, parts::cellsA(board)[0]).y() <
            centreOnBoard(*board, parts::cellsB(board)[0]).y());

    parts::Action_Swap(board)->trigger();
    for (int entry = 0; entry < grid->entryCount(); ++entry)
        QCOMPARE(grid->entryControl(entry), start[entry]);
    QTRY_VERIFY(!shownOnRight(*board, parts::DecA(board)));
    // Nothing of it is written.
    QVERIFY(!QFile::exists(home.configPath()));
}

QTEST_MAIN(TestCommandsConfirm)
#include "tst_commands_confirm.moc"
