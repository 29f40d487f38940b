// The board on the desks it meets: a kiosk X server without a window
// manager, openbox with and without a panel, two monitors, and weston. Run
// by session.sh, which says which session it is (SESSION_KIND) and which
// screen the board must take (SESSION_SCREEN, WIDTHxHEIGHT+X+Y). Input is
// real: xdotool types into the X server (under weston, into weston's window).
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/RealInput.h"
#include "support/WindowActivation.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

namespace {

using real_input::answerBoxWithKey;
using real_input::isWayland;
using real_input::keyboardOn;
using real_input::KeyLog;
using real_input::run;
using real_input::typeInto;
using real_input::typeKeys;

// Turns the WIDTHxHEIGHT+X+Y text into a rectangle. For example, 1280x720+1920+0 gives QRect(1920,
// 0, 1280, 720): the size comes first in the text but last in QRect.
QRect sessionScreen() {
    static const QRegularExpression form(QStringLiteral("^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"));
    const auto m = form.match(qEnvironmentVariable("SESSION_SCREEN"));
    // A missing or malformed variable gives a null rectangle, which initTestCase() rejects through
    // isValid().
    if (!m.hasMatch())
        return {};
    return QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                 m.captured(2).toInt());
}

// Wayland tells a client its windows' sizes but not where they are.
#define COMPARE_COVER(window, screen)                          \
    do {                                                       \
        if (isWayland())                                       \
            QTRY_COMPARE((window)->size(), (screen).size());   \
        else                                                   \
            QTRY_COMPARE((window)->frameGeometry(), (screen)); \
    } while (false)

}  // namespace

// Each test builds its own home and board, so scores and windows do not carry over. The tests
// share just the expected screen.
class TestDesk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boardTakesItsScreenAndTheKeyboard();
    void countdownCoversTheBoardsScreen();
    void secondaryWindowsCentredOnTheBoardsScreen();
    void secondaryWindowsNeverTakeTheBoardDown();
    void messageBoxesHandTheKeyboardBack_data();
    void messageBoxesHandTheKeyboardBack();
    void keypadNeverScores();

private:
    // Set once in initTestCase() and read by the tests, in coordinates of the whole desktop, so a
    // second monitor has an offset.
    QRect m_screen;
};

void TestDesk::initTestCase() {
    m_screen = sessionScreen();
    // When initTestCase() fails, Qt Test runs none of the test functions, so they can rely on a
    // valid screen.
    QVERIFY2(m_screen.isValid(), "run me through tests/x11/session.sh");
    // The tests close windows and carry on in the same process. By default Qt would ask the
    // application to quit once the last one had closed.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestDesk::boardTakesItsScreenAndTheKeyboard() {
    BoardHome home;
    auto board = home.makeBoard();
    // Shown as the program shows it: nothing here activates it or clicks.
    board->show();
    // The macro retries, since the window system may place and size the window some time after
    // show().
    COMPARE_COVER(board.get(), m_screen);
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    KeyLog log;
    QVERIFY2(keyboardOn(log, board->windowHandle()), "the keyboard never reached the board");
    QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+a")));
    // Ctrl+A gives side A a point, so the score proves that the key reached the shortcut and not
    // merely the window.
    QTRY_COMPARE(BoardProbe::match(*board).S_A(), 1);
}

void TestDesk::countdownCoversTheBoardsScreen() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    COMPARE_COVER(board.get(), m_screen);

    parts::Action_pause1(board)->trigger();
    QVERIFY(parts::frm_timer(board));
    QTRY_VERIFY(parts::frm_timer(board)->isVisible());
    COMPARE_COVER(parts::frm_timer(board), m_screen);
    // The letter's and the number's cells lie inside what the audience sees.
    const QRect letter(
        parts::lbl_rest(parts::frm_timer(board))->mapTo(parts::frm_timer(board), QPoint()),
        parts::lbl_rest(parts::frm_timer(board))->size());
    // mapTo() gives the label's corner in the countdown's own coordinates, the same ones rect()
    // uses, so the test holds on any monitor.
    QVERIFY(parts::frm_timer(board)->rect().contains(letter));
    QCOMPARE(parts::lbl_rest(parts::frm_timer(board))->text(), QStringLiteral("T"));
    QVERIFY(QTest::qWaitForWindowActive(parts::frm_timer(board)));

    // The second count shows on the same screen again.
    parts::frm_timer(board)->timerClick();
    QTRY_VERIFY(!parts::frm_timer(board)->isVisible());
    parts::Action_pause1(board)->trigger();
    COMPARE_COVER(parts::frm_timer(board), m_screen);
    parts::frm_timer(board)->timerClick();
}

void TestDesk::secondaryWindowsCentredOnTheBoardsScreen() {
    if (isWayland())
        QSKIP("Wayland lets no client place its own windows");
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    parts::Action_set(board)->trigger();
    parts::Action_about(board)->trigger();
    QScreen* screen = board->screen();
    // Checked first, because the centre wanted below is taken from this screen and would mean
    // nothing if the board were on another monitor.
    QCOMPARE(screen->geometry(), m_screen);
    for (QWidget* window : {static_cast<QWidget*>(parts::frm_set(board)),
                            static_cast<QWidget*>(parts::frm_info(board))}) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The frame can arrive after the window is exposed. Measured too early, the centre would
        // ignore the title bar: one 20 pixels high moves it by 10, well over the tolerance of 2.
        if (real_input::underOpenbox()) {
            // The title bar is part of what a person sees.
            QTRY_VERIFY(window->frameGeometry().top() < window->geometry().top());
        }
        // The centre is that of the work area, not of the whole screen. With a 40 pixel panel at
        // the bottom of 1280x720 it is at y 339 instead of 359.
        const QPoint wanted = screen->availableGeometry().center();
        // The distance is the sum of both axes: one pixel off in each passes, two in one and one
        // in the other fails. This leaves room for the rounding of odd sizes.
        QTRY_VERIFY2((window->frameGeometry().center() - wanted).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5, screen centre %6,%7")
                                    .arg(window->windowTitle())
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(wanted.x())
                                    .arg(wanted.y())));
    }
}

void TestDesk::secondaryWindowsNeverTakeTheBoardDown() {
    if (isWayland())
        QSKIP("minimising is the compositor's; xdotool reaches only X windows");
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    // The X tools take the window by its id, so the board's state can be asked of the server and
    // not just of Qt.
    const QString boardId = QString::number(board->winId());
    parts::Action_set(board)->trigger();
    parts::Action_about(board)->trigger();
    for (QWidget* window : {static_cast<QWidget*>(parts::frm_set(board)),
                            static_cast<QWidget*>(parts::frm_info(board))}) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString id = QString::number(window->winId());
        if (real_input::underOpenbox()) {
            // A close button only: the window manager offers no maximising.
            QTRY_VERIFY(run("xprop", {"-id", id, "_NET_WM_ALLOWED_ACTIONS"}).contains("CLOSE"));
            // Read again only after CLOSE has appeared. Before the window manager sets the
            // property, the answer would lack MAXIMIZE too and the check would pass without
            // proving anything.
            const QString actions = run("xprop", {"-id", id, "_NET_WM_ALLOWED_ACTIONS"});
            QVERIFY2(!actions.contains(QLatin1String("MAXIMIZE")), qPrintable(actions));
        }
        QVERIFY(real_input::xdotool({"windowminimize", id}));
        // A fixed wait, as there is no event to wait for: the test is that nothing happens to the
        // board.
        QTest::qWait(500);
        // IsViewable means that the window and its ancestors are mapped, so it fails if the window
        // manager took the board down along with its secondary window.
        QVERIFY2(run("xwininfo", {"-id", boardId}).contains("IsViewable"),
                 qPrintable(window->windowTitle() + " took the board down"));
        QVERIFY(!board->isMinimized());
    }
    // The command brings a minimised window back.
    parts::Action_set(board)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(parts::frm_set(board)));
    QVERIFY(!parts::frm_set(board)->isMinimized());
    parts::frm_set(board)->close();
    parts::frm_info(board)->close();
    QTest::qWait(300);
    QVERIFY(run("xwininfo", {"-id", boardId}).contains("IsViewable"));
    QVERIFY(board->isVisible());
}

void TestDesk::messageBoxesHandTheKeyboardBack_data() {
    // The box column selects the command that opens the box, and the answer column is the xdotool
    // name of the key typed into it.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("answer");
    QTest::newRow("reset answered with OK") << "reset"
                                            << "Return";
    QTest::newRow("reset cancelled") << "reset"
                                     << "Escape";
    // Quit is only cancelled here, because the board runs inside the test's own process.
    QTest::newRow("quit cancelled") << "quit"
                                    << "Escape";
    QTest::newRow("about's copied box") << "copied"
                                        << "Return";
}

void TestDesk::messageBoxesHandTheKeyboardBack() {
    QFETCH(QString, box);
    QFETCH(QString, answer);
    if (isWayland())
        QSKIP("the X input tests cover the boxes; here only the keys and the screen");
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    // The window that must get the keyboard back: the board, or the about window when the box was
    // opened from there.
    QWidget* owner = board.get();
    bool answered = false;
    // Set up before the command runs. The boxes are modal, so the command or click that opens one
    // returns only after this answer, and the result can be checked below without waiting.
    answerBoxWithKey(answer, &answered, 100);
    if (box == QLatin1String("reset")) {
        parts::Action_reset(board)->trigger();
    } else if (box == QLatin1String("quit")) {
        parts::Action_quit(board)->trigger();
    } else {
        parts::Action_about(board)->trigger();
        QVERIFY(QTest::qWaitForWindowActive(parts::frm_info(board)));
        owner = parts::frm_info(board);
        QTest::mouseClick(parts::lbl_tel(parts::frm_info(board)), Qt::LeftButton);
    }
    QVERIFY2(answered, "the box never held the keyboard");
    // A modal box still open would keep blocking input to the window that is checked next.
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // The keyboard is back where it was, without a click.
    KeyLog log;
    QVERIFY2(keyboardOn(log, owner->windowHandle(), 10), "the keyboard went nowhere");
    if (owner == board.get()) {
        // Compared with the score just before the key, so the check does not depend on what the
        // answered box did to the score.
        const int before = BoardProbe::match(*board).S_A();
        QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+a")));
        QTRY_COMPARE(BoardProbe::match(*board).S_A(), before + 1);
    }
}

void TestDesk::keypadNeverScores() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    KeyLog log;
    QVERIFY(keyboardOn(log, board->windowHandle()));
    // The keypad gives digits only with Num Lock on.
    QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("KP_1")));
    // The first key shows the state of Num Lock, which the session may have left either way. It is
    // toggled only if no digit arrived, and the key is typed again so the log ends with the new
    // result.
    if (log.keys.last().key != Qt::Key_1) {
        QVERIFY(typeKeys(QStringLiteral("Num_Lock")));
        QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("KP_1")));
    }
    // Without this the zero scores below would prove nothing, as the keypad might not be sending
    // digits at all.
    QCOMPARE(log.keys.last().key, int(Qt::Key_1));

    for (int i = 0; i < 3; ++i)
        QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+KP_1")));
    QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+KP_2")));
    // Gives a wrongly counted point time to show, since a comparison with 0 would pass at once.
    QTest::qWait(100);
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);
    QCOMPARE(BoardProbe::match(*board).S_B(), 0);

    // The main row's digits are the shortcuts.
    QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+1")));
    QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+1")));
    QTRY_COMPARE(BoardProbe::match(*board).S_A(), 2);
    QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+shift+1")));
    QTRY_COMPARE(BoardProbe::match(*board).S_A(), 1);
    // The label on the board must follow the match's score.
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestDesk)
#include "tst_desk.moc"
