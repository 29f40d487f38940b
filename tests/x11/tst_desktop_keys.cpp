// Keys where a desktop expects them, typed for real with xdotool: Esc
// closes the settings window (as Cancel) and the about window, the Menu key
// and Shift+F10 open the board's context menu, and the window manager's
// close (Alt+F4) asks before the program ends. Run by session.sh.
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QWindow>

#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/RealInput.h"
#include "support/WindowActivation.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/UntSet/UntSet.h"

using real_input::activeWindow;
using real_input::keyboardOn;
using real_input::KeyLog;
using real_input::typeKeys;
using real_input::windowsOf;

class TestDesktopKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void escapeClosesTheWindow_data();
    void escapeClosesTheWindow();
    void keysOpenTheContextMenu_data();
    void keysOpenTheContextMenu();
    void windowManagersCloseAsksFirst();
};

void TestDesktopKeys::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestDesktopKeys::escapeClosesTheWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("settings: Esc is Cancel") << "settings";
    QTest::newRow("about: Esc closes it") << "about";
}

void TestDesktopKeys::escapeClosesTheWindow() {
    QFETCH(QString, window);
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    QWidget* opened = nullptr;
    std::unique_ptr<QSignalSpy> saved;
    if (window == QLatin1String("settings")) {
        parts::Action_set(board)->trigger();
        opened = parts::frm_set(board);
        saved = std::make_unique<QSignalSpy>(parts::frm_set(board), &Tfrm_set::settingsSaved);
    } else {
        parts::Action_about(board)->trigger();
        opened = parts::frm_info(board);
    }
    QVERIFY(QTest::qWaitForWindowActive(opened));
    KeyLog log;
    QVERIFY2(keyboardOn(log, opened->windowHandle()), "the keyboard never reached the window");

    QVERIFY(typeKeys(QStringLiteral("Escape")));
    QTRY_VERIFY(!opened->isVisible());
    QVERIFY(board->isVisible());
    if (saved) {
        // Cancel writes nothing.
        QCOMPARE(saved->count(), 0);
        QVERIFY(!QFile::exists(home.configPath()));
    }
}

void TestDesktopKeys::keysOpenTheContextMenu_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("Menu key") << "Menu";
    QTest::newRow("Shift+F10") << "shift+F10";
}

void TestDesktopKeys::keysOpenTheContextMenu() {
    QFETCH(QString, keys);
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    KeyLog log;
    QVERIFY(keyboardOn(log, board->windowHandle()));
    auto* menu = board->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    QVERIFY(menu);
    QVERIFY(!menu->isVisible());

    QVERIFY(typeKeys(keys));
    QTRY_VERIFY(menu->isVisible());
    // Where a right click in the middle of the board opens it.
    const QPoint middle = board->mapToGlobal(board->rect().center());
    QVERIFY2((menu->pos() - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("menu at %1,%2, middle %3,%4")
                            .arg(menu->x())
                            .arg(menu->y())
                            .arg(middle.x())
                            .arg(middle.y())));
    // Its entries work from the keyboard: Down then Return runs the first,
    // side A's point.
    QVERIFY(QTest::qWaitForWindowActive(menu->windowHandle()) || menu->isVisible());
    QTest::qWait(200);
    QVERIFY(typeKeys(QStringLiteral("Down")));
    QVERIFY(typeKeys(QStringLiteral("Return")));
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(BoardProbe::match(*board).S_A(), 1);
}

void TestDesktopKeys::windowManagersCloseAsksFirst() {
    if (!real_input::underWindowManager())
        QSKIP("only a window manager sends a close");
    const QString program = qEnvironmentVariable("SCOREBOARD_PROGRAM");
    QVERIFY2(!program.isEmpty(), "SCOREBOARD_PROGRAM names the program");
    BoardHome home;  // the program's HOME, through the environment
    QProcess board;
    board.start(program, {});
    QVERIFY(board.waitForStarted());
    QString boardId;
    QTRY_VERIFY_WITH_TIMEOUT(!(boardId = windowsOf(board.processId()).value(0)).isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), boardId, 10000);

    // Alt+F4, then Cancel with Esc: the board stays, with the keyboard.
    QVERIFY(typeKeys(QStringLiteral("alt+F4")));
    QTRY_VERIFY2_WITH_TIMEOUT(
        windowsOf(board.processId()).size() == 2 || board.state() == QProcess::NotRunning, "no box",
        5000);
    QVERIFY2(board.state() == QProcess::Running, "the board ended without asking");
    QTRY_VERIFY(activeWindow() != boardId);  // the box has the keyboard
    QTest::qWait(200);
    QVERIFY(typeKeys(QStringLiteral("Escape")));
    QTRY_COMPARE(windowsOf(board.processId()).size(), 1);
    QTRY_COMPARE(activeWindow(), boardId);
    QTest::qWait(500);
    QCOMPARE(board.state(), QProcess::Running);

    // Alt+F4 again, answered with OK (Return): the program ends, with status 0.
    QVERIFY(typeKeys(QStringLiteral("alt+F4")));
    QTRY_COMPARE_WITH_TIMEOUT(windowsOf(board.processId()).size(), 2, 5000);
    QTRY_VERIFY(activeWindow() != boardId);
    QTest::qWait(200);
    QVERIFY(typeKeys(QStringLiteral("Return")));
    QVERIFY(board.waitForFinished(5000));
    QCOMPARE(board.exitStatus(), QProcess::NormalExit);
    QCOMPARE(board.exitCode(), 0);
}

QTEST_MAIN(TestDesktopKeys)
#include "tst_desktop_keys.moc"
