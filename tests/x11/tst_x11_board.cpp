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

#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/TagLabel.h"

namespace {

bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool typeKeys(const QString& keys) {
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// Records the input each top-level window receives from the X server, so a
// test knows its key or click has arrived before it checks that nothing
// happened.
class InputLog : public QObject {
public:
    struct Key {
        QWindow* window;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
    };
    QList<Key> keys;
    int rightReleases = 0;

    InputLog() { qApp->installEventFilter(this); }
    ~InputLog() override { qApp->removeEventFilter(this); }

    // Waits for the next key press that is not a modifier alone.
    std::optional<Key> waitForKey(qsizetype before) {
        if (!QTest::qWaitFor([&] { return keys.size() > before; }, 3000))
            return std::nullopt;
        return keys.at(before);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !event->spontaneous())
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
                case Qt::Key_Control:
                case Qt::Key_Shift:
                case Qt::Key_Alt:
                case Qt::Key_Meta:
                case Qt::Key_NumLock:
                    break;
                default:
                    keys.append({window, key->key(), key->modifiers(), key->nativeScanCode()});
            }
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            ++rightReleases;
        }
        return false;
    }
};

// Types a key no window acts on until one arrives at `window`: Qt may count
// a window active a moment before the X server moves the keyboard focus.
bool keyboardFocusOn(InputLog& log, QWindow* window) {
    for (int tries = 0; tries < 20; ++tries) {
        const qsizetype before = log.keys.size();
        if (!typeKeys(QStringLiteral("x")))
            return false;
        const auto arrived = log.waitForKey(before);
        if (arrived && arrived->window == window)
            return true;
        QTest::qWait(50);
    }
    return false;
}

bool showActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

}  // namespace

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
    QApplication::setQuitOnLastWindowClosed(false);
    // The keypad reports digits only with Num Lock on; the X server's
    // lock state outlives each key, so probe it with a keypad key.
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showActive(board.get()));
    InputLog log;
    QVERIFY(typeKeys(QStringLiteral("KP_1")));
    auto probe = log.waitForKey(0);
    QVERIFY(probe);
    if (probe->key != Qt::Key_1) {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
        QVERIFY(typeKeys(QStringLiteral("KP_1")));
        probe = log.waitForKey(1);
        QVERIFY(probe);
    }
    QCOMPARE(probe->key, int(Qt::Key_1));
    QVERIFY(probe->modifiers.testFlag(Qt::KeypadModifier));
}

void TestX11Board::keys_data() {
    QTest::addColumn<QString>("keys");  // as xdotool names them
    QTest::addColumn<int>("pointsA");   // from 1-1
    QTest::addColumn<int>("pointsB");
    QTest::addColumn<bool>("serverChanged");
    QTest::addColumn<bool>("swapped");

    QTest::newRow("Ctrl+A adds to A") << "ctrl+a" << 2 << 1 << false << false;
    QTest::newRow("Ctrl+1 adds to A") << "ctrl+1" << 2 << 1 << false << false;
    QTest::newRow("Ctrl+Shift+A removes from A") << "ctrl+shift+a" << 0 << 1 << false << false;
    QTest::newRow("Ctrl+Shift+1 removes from A") << "ctrl+shift+1" << 0 << 1 << false << false;
    QTest::newRow("Ctrl+B adds to B") << "ctrl+b" << 1 << 2 << false << false;
    QTest::newRow("Ctrl+2 adds to B") << "ctrl+2" << 1 << 2 << false << false;
    QTest::newRow("Ctrl+Shift+B removes from B") << "ctrl+shift+b" << 1 << 0 << false << false;
    QTest::newRow("Ctrl+Shift+2 removes from B") << "ctrl+shift+2" << 1 << 0 << false << false;
    QTest::newRow("Ctrl+keypad 1 does nothing") << "ctrl+KP_1" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+Alt+Shift+A does nothing")
        << "ctrl+alt+shift+a" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+Alt+T does nothing") << "ctrl+alt+t" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+Shift+X does nothing") << "ctrl+shift+x" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+Shift+Z does nothing") << "ctrl+shift+z" << 1 << 1 << false << false;
    QTest::newRow("Ctrl+F changes the server") << "ctrl+f" << 1 << 1 << true << false;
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
    QVERIFY(showActive(board.get()));
    parts::Act_A_inc(board)->trigger();
    parts::Act_B_inc(board)->trigger();
    const bool light1 = parts::Light1(board)->isVisible();
    InputLog log;
    QVERIFY(keyboardFocusOn(log, board->windowHandle()));

    const qsizetype before = log.keys.size();
    QVERIFY(typeKeys(keys));
    const auto arrived = log.waitForKey(before);
    QVERIFY2(arrived, "the key did not reach the program");
    QCOMPARE(arrived->window, board->windowHandle());
    QCoreApplication::processEvents();

    QCOMPARE(BoardProbe::match(*board).S_A(), pointsA);
    QCOMPARE(BoardProbe::match(*board).S_B(), pointsB);
    QCOMPARE(parts::s1(board)->text(), QString::number(pointsA));
    QCOMPARE(parts::s2(board)->text(), QString::number(pointsB));
    QCOMPARE(parts::Light1(board)->isVisible() != light1, serverChanged);
    QCOMPARE(parts::G_MainLayout(board)->entryControl(0) == parts::p2(board), swapped);
    // None of these opens a window or asks anything.
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(board->isActiveWindow());
}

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
    QVERIFY(showActive(board.get()));
    auto* target = board->findChild<QWidget*>(control);
    QVERIFY(target && target->isVisible());
    const QPoint at = target->mapToGlobal(target->rect().center());
    InputLog log;

    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("3")}));
    QVERIFY2(QTest::qWaitFor([&] { return log.rightReleases > 0; }, 3000),
             "the click did not reach the program");
    QCoreApplication::processEvents();
    QCOMPARE(parts::PopupMenu1(board)->isVisible(), opens);
    if (opens) {
        QVERIFY(typeKeys(QStringLiteral("Escape")));
        QTRY_VERIFY(!parts::PopupMenu1(board)->isVisible());
    }
    // A right click runs no command.
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(!parts::Light1(board)->isHidden());
}

void TestX11Board::keysOnlyForTheActiveBoard() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showActive(board.get()));
    parts::Action_about(board)->trigger();
    QVERIFY(parts::frm_info(board));
    QVERIFY(QTest::qWaitForWindowActive(parts::frm_info(board)));
    InputLog log;
    QVERIFY(keyboardFocusOn(log, parts::frm_info(board)->windowHandle()));

    const qsizetype before = log.keys.size();
    QVERIFY(typeKeys(QStringLiteral("ctrl+a")));
    auto arrived = log.waitForKey(before);
    QVERIFY(arrived);
    QCOMPARE(arrived->window, parts::frm_info(board)->windowHandle());
    QCoreApplication::processEvents();
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);

    // Back on the board the same key counts.
    parts::frm_info(board)->close();
    QVERIFY(showActive(board.get()));
    QVERIFY(keyboardFocusOn(log, board->windowHandle()));
    const qsizetype back = log.keys.size();
    QVERIFY(typeKeys(QStringLiteral("ctrl+a")));
    arrived = log.waitForKey(back);
    QVERIFY(arrived);
    QCOMPARE(arrived->window, board->windowHandle());
    QTRY_COMPARE(BoardProbe::match(*board).S_A(), 1);
}

QTEST_MAIN(TestX11Board)
#include "tst_x11_board.moc"
