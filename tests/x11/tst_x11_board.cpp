// The board's keys and right clicks with real X input: xdotool types into an
// X server, so the events carry the hardware key codes, the keypad flag and
// the shifted symbols a keyboard produces, which synthetic events do not.
// Runs on the xcb platform under its own X server (see CMakeLists.txt).
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QWindow>

#include "support/BoardChecks.h"
#include "support/BoardDriver.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/RealInput.h"
#include "support/WindowActivation.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/TagLabel.h"

using real_input::keyboardOn;
using real_input::KeyLog;
using real_input::typeKeys;
using real_input::xdotool;

// Sends real key presses and right clicks to a board and checks the points, the server, the menu
// and which window holds the keyboard. initTestCase settles Num Lock first, since the keypad row
// of keys means nothing without it. Each test then makes a board of its own, activates it and
// starts a KeyLog before sending input. X input arrives some time after xdotool sends it, so a
// test waits until the log has seen the event, and only then reads the board.
class TestX11Board : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void rightClicks_data();
    void rightClicks();
    void keysOnlyForTheActiveBoard();
};

void TestX11Board::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Boards come and go with each test; without this, closing the last window would ask the
    // application to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    // The keypad reports digits only with Num Lock on; the X server's
    // lock state outlives each key, so probe it with a keypad key.
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    KeyLog log;
    QVERIFY(typeKeys(QStringLiteral("KP_1")));
    auto probe = log.waitForKey(0);
    QVERIFY(probe);
    // With Num Lock off, keypad 1 arrives as End instead of 1. One press toggles the lock, and a
    // second keypad key shows whether that was enough.
    if (probe->key != Qt::Key_1) {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
        QVERIFY(typeKeys(QStringLiteral("KP_1")));
        probe = log.waitForKey(1);
        QVERIFY(probe);
    }
    QCOMPARE(probe->key, int(Qt::Key_1));
    // The key code is the same as for the 1 of the top row; this flag alone tells the two apart,
    // and the keypad row in keys_data depends on it.
    QVERIFY(probe->modifiers.testFlag(Qt::KeypadModifier));
}

// Points are the totals after the key, starting from 1-1: 2 and 1 mean one added to A, 1 and 0 one
// taken from B, 1 and 1 no change in points.
void TestX11Board::keys_data() {
    QTest::addColumn<QString>("keys");  // as xdotool names them
    QTest::addColumn<int>("pointsA");   // from 1-1
    QTest::addColumn<int>("pointsB");
    QTest::addColumn<bool>("serverChanged");
    QTest::addColumn<bool>("swapped");

    QTest::newRow("Ctrl+A adds to A") << "ctrl+a" << 2 << 1 << false << false;
    QTest::newRow("Ctrl+1 adds to A") << "ctrl+1" << 2 << 1 << false << false;
    QTest::newRow("Ctrl+Shift+A removes from A") << "ctrl+shift+a" << 0 << 1 << false << false;
    // With Shift held, a US layout sends an exclamation mark for this key, not a 1, so the row
    // covers a shortcut that arrives as another symbol.
    QTest::newRow("Ctrl+Shift+1 removes from A") << "ctrl+shift+1" << 0 << 1 << false << false;
    QTest::newRow("Ctrl+B adds to B") << "ctrl+b" << 1 << 2 << false << false;
    QTest::newRow("Ctrl+2 adds to B") << "ctrl+2" << 1 << 2 << false << false;
    QTest::newRow("Ctrl+Shift+B removes from B") << "ctrl+shift+b" << 1 << 0 << false << false;
    QTest::newRow("Ctrl+Shift+2 removes from B") << "ctrl+shift+2" << 1 << 0 << false << false;
    // Differs from the Ctrl+1 row only by the keypad flag; a board that ignored the flag would
    // show 2-1 here.
    QTest::newRow("Ctrl+keypad 1 does nothing") << "ctrl+KP_1" << 1 << 1 << false << false;
    // One modifier more than Ctrl+Shift+A: if Alt were overlooked, A would lose its point and the
    // score would be 0-1.
    QTest::newRow("Ctrl+Alt+Shift+A does nothing")
        << "ctrl+alt+shift+a" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+Alt+T does nothing") << "ctrl+alt+t" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+Shift+X does nothing") << "ctrl+shift+x" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+Shift+Z does nothing") << "ctrl+shift+z" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+F changes the server") << "ctrl+f" << 1 << 1 << true << false;
    // At 1-1 an exchange of ends leaves the figures alike, so the swapped flag has to carry the
    // difference.
    QTest::newRow("Ctrl+Alt+C changes ends") << "ctrl+alt+c" << 1 << 1 << false << true;
}

void TestX11Board::keys() {
    QFETCH(QString, keys);
    QFETCH(int, pointsA);
    QFETCH(int, pointsB);
    QFETCH(bool, serverChanged);
    QFETCH(bool, swapped);

    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Taken before the key is typed, as comparePoints needs the state at 1-1 to judge a change of
    // server or ends.
    const bool light1 = drive::levelAtOne(board);  // 1-1, B serves
    KeyLog log;
    QVERIFY(keyboardOn(log, board->windowHandle()));

    // Counted after keyboardOn, so that entries already in the log are passed over: with one entry
    // logged, waitForKey(1) waits for the next.
    const qsizetype before = log.keys.size();
    QVERIFY(typeKeys(keys));
    const auto arrived = log.waitForKey(before);
    QVERIFY2(arrived, "the key did not reach the program");
    QCOMPARE(arrived->window, board->windowHandle());
    // Lets events still queued behind the key run before the board is read; in the rows that
    // expect nothing, a wrong reaction gets its chance to show.
    QCoreApplication::processEvents();

    board_checks::comparePoints(board, pointsA, pointsB, light1, serverChanged, swapped);
    // A failed comparison inside comparePoints returns only from that helper, so this test has to
    // stop itself.
    if (QTest::currentTestFailed())
        return;
    // None of these opens a window or asks anything.
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(board->isActiveWindow());
}

// The control column holds object names, which rightClicks looks up with findChild; a renamed
// control fails there instead of being skipped.
void TestX11Board::rightClicks_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("opens");
    QTest::newRow("player name opens the menu") << "p1" << true;
    QTest::newRow("points open the menu") << "s2" << true;
    QTest::newRow("time-out marker opens none") << "T1" << false;
    QTest::newRow("serve circle opens none") << "Light1" << false;
}

void TestX11Board::rightClicks() {
    QFETCH(QString, control);
    QFETCH(bool, opens);
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    auto* target = board->findChild<QWidget*>(control);
    QVERIFY(target && target->isVisible());
    // xdotool moves the pointer in screen coordinates, so the centre of the control is mapped from
    // its own coordinates to the screen's.
    const QPoint at = target->mapToGlobal(target->rect().center());
    KeyLog log;

    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("3")}));
    // Waiting for the release proves that the whole click arrived. Without it, a row that expects
    // no menu would pass while the click was still on its way.
    QVERIFY2(QTest::qWaitFor([&] { return log.rightReleases > 0; }, 3000),
             "the click did not reach the program");
    QCoreApplication::processEvents();
    QCOMPARE(parts::PopupMenu1(board)->isVisible(), opens);
    // An open popup takes the keyboard, so Escape reaches the menu and closes it before the board
    // goes away.
    if (opens) {
        QVERIFY(typeKeys(QStringLiteral("Escape")));
        QTRY_VERIFY(!parts::PopupMenu1(board)->isVisible());
    }
    // A right click runs no command.
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(!parts::Light1(board)->isHidden());
}

// Types the same Ctrl+A twice: with the about window active A stays at 0, and back on the board A
// goes to 1. The second half shows that the key does count, so the 0 before it comes from where
// the keyboard was.
void TestX11Board::keysOnlyForTheActiveBoard() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    parts::Action_about(board)->trigger();
    QVERIFY(parts::frm_info(board));
    QVERIFY(QTest::qWaitForWindowActive(parts::frm_info(board)));
    KeyLog log;
    QVERIFY(keyboardOn(log, parts::frm_info(board)->windowHandle()));

    const qsizetype before = log.keys.size();
    QVERIFY(typeKeys(QStringLiteral("ctrl+a")));
    auto arrived = log.waitForKey(before);
    QVERIFY(arrived);
    QCOMPARE(arrived->window, parts::frm_info(board)->windowHandle());
    QCoreApplication::processEvents();
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);

    // Back on the board the same key counts.
    parts::frm_info(board)->close();
    // Closing the about window does not say when the board is active again, so activation and
    // keyboard are both waited for anew before typing.
    QVERIFY(activateAndWait(board.get()));
    QVERIFY(keyboardOn(log, board->windowHandle()));
    const qsizetype back = log.keys.size();
    QVERIFY(typeKeys(QStringLiteral("ctrl+a")));
    arrived = log.waitForKey(back);
    QVERIFY(arrived);
    QCOMPARE(arrived->window, board->windowHandle());
    // Retries while events are processed, so the point may arrive a little after the log has seen
    // the key.
    QTRY_COMPARE(BoardProbe::match(*board).S_A(), 1);
}

QTEST_MAIN(TestX11Board)
#include "tst_x11_board.moc"
