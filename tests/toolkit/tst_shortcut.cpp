// Exact key matching of the board's shortcuts, with synthetic key events
// with and without the platform's native key codes.
#include <QAction>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "support/Modifiers.h"
#include "support/WindowActivation.h"
#include "ui/toolkit/input/PlatformKeys.h"
#include "ui/toolkit/input/ShortcutDispatcher.h"

using toolkit::parseShortcutText;
using toolkit::ShortcutDispatcher;

namespace {

using namespace keymods;
// No main-row digit key: the event carries no native code.
constexpr int kNoDigitKey = -1;

// Builds a key press with or without a physical key behind it. Given kNoDigitKey, the native codes
// keep NativeKey's defaults; given 0 to 9, they are those of that main-row key, whatever Qt key is
// passed. So a row can pair Key_Exclam with physical key 1, as a shifted layout reports it.
QKeyEvent press(int key, Qt::KeyboardModifiers modifiers, int mainRowDigitKey) {
    toolkit::platformkeys::NativeKey native;
    // Digit 0 is a real key, so the check is against the marker and not against zero.
    if (mainRowDigitKey != kNoDigitKey)
        native = toolkit::platformkeys::mainRowDigitNativeKey(mainRowDigitKey);
    return QKeyEvent(QEvent::KeyPress, key, modifiers, native.scanCode, native.virtualKey, 0);
}

}  // namespace

// Qt Test runs the slots in the order declared, and one with a _data partner once per row. Parsing
// comes before matching because matchesExactly and Board build their shortcuts with
// parseShortcutText. The tests that send keys to a window need it active first.
class TestShortcut : public QObject {
    Q_OBJECT
private slots:
    void parsesShortcutTexts_data();
    void parsesShortcutTexts();
    void matchesExactly_data();
    void matchesExactly();
    void mainRowDigitsByNativeCode();
    void keypadDigitsWithoutKeypadFlagMatchNothing();
    void dispatchesOnlyToActiveWindow();
    void keepsQtShortcutMapAway();
    void skipsDisabledCommands();
};

// Text that does not name exactly one key must give an empty sequence, not a partial one: "ctrl+"
// may not turn into a bare modifier, nor "ctrl+a, b" into the two-step chord that Qt's own syntax
// reads there.
void TestShortcut::parsesShortcutTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("lower-case ctrl+1") << "ctrl+1" << QKeySequence(Qt::CTRL | Qt::Key_1);
    QTest::newRow("ctrl+shift+2") << "ctrl+shift+2"
                                  << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_2);
    QTest::newRow("prefixes in any order and case")
        << "SHIFT+cTrL+a" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
    QTest::newRow("caret is ctrl") << "^b" << QKeySequence(Qt::CTRL | Qt::Key_B);
    QTest::newRow("alt and cmd") << "Alt+Cmd+z" << QKeySequence(Qt::ALT | Qt::META | Qt::Key_Z);
    QTest::newRow("named key") << "ctrl+f5" << QKeySequence(Qt::CTRL | Qt::Key_F5);
    QTest::newRow("empty is no shortcut") << "" << QKeySequence();
    QTest::newRow("modifier without key") << "ctrl+" << QKeySequence();
    QTest::newRow("two keys is no shortcut") << "ctrl+a, b" << QKeySequence();
    QTest::newRow("unknown key name") << "ctrl+nosuchkey" << QKeySequence();
}

void TestShortcut::parsesShortcutTexts() {
    QFETCH(QString, text);
    QFETCH(QKeySequence, expected);
    QCOMPARE(parseShortcutText(text), expected);
}

// Each row sets one shortcut against one key press. The mainRowDigitKey column goes to press() and
// decides whether the event carries native codes.
void TestShortcut::matchesExactly_data() {
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("mainRowDigitKey");
    QTest::addColumn<bool>("expected");

    // The cast is needed: the column is declared as int, and Qt Test rejects a value whose type
    // differs from its column.
    QTest::newRow("Ctrl+A") << "Ctrl+A" << int(Qt::Key_A) << Ctrl << kNoDigitKey << true;
    QTest::newRow("Ctrl+Shift+A is not Ctrl+A")
        << "Ctrl+A" << int(Qt::Key_A) << (Ctrl | Shift) << kNoDigitKey << false;
    QTest::newRow("Ctrl+Shift+A") << "Ctrl+Shift+A" << int(Qt::Key_A) << (Ctrl | Shift)
                                  << kNoDigitKey << true;
    QTest::newRow("Alt added to Ctrl+Shift+A")
        << "Ctrl+Shift+A" << int(Qt::Key_A) << (Ctrl | Shift | Alt) << kNoDigitKey << false;
    QTest::newRow("plain A is not Ctrl+A")
        << "Ctrl+A" << int(Qt::Key_A) << Qt::KeyboardModifiers() << kNoDigitKey << false;
    // Meta held in addition is ignored, while an extra Shift, Alt or keypad flag makes the match
    // fail.
    QTest::newRow("Meta is not compared")
        << "Ctrl+A" << int(Qt::Key_A) << (Ctrl | Qt::MetaModifier) << kNoDigitKey << true;
    QTest::newRow("Ctrl+B is not Ctrl+A")
        << "Ctrl+A" << int(Qt::Key_B) << Ctrl << kNoDigitKey << false;
    QTest::newRow("Ctrl+Alt+Z") << "Ctrl+Alt+Z" << int(Qt::Key_Z) << (Ctrl | Alt) << kNoDigitKey
                                << true;
    QTest::newRow("Ctrl+Z is not Ctrl+Alt+Z")
        << "Ctrl+Alt+Z" << int(Qt::Key_Z) << Ctrl << kNoDigitKey << false;

    // The digit rows separate the physical key from the symbol reported for it. With a native
    // code, the code names the digit; without one, the Qt key has to be the digit itself.
    QTest::newRow("Ctrl+1 main row, no native code")
        << "Ctrl+1" << int(Qt::Key_1) << Ctrl << kNoDigitKey << true;
    QTest::newRow("Ctrl+1 main row, native code")
        << "Ctrl+1" << int(Qt::Key_1) << Ctrl << 1 << true;
    // With no native code, the keypad flag alone tells this press from the main row's 1.
    QTest::newRow("Ctrl+keypad 1 is not Ctrl+1")
        << "Ctrl+1" << int(Qt::Key_1) << (Ctrl | Keypad) << kNoDigitKey << false;
    QTest::newRow("Ctrl+Shift+1 reported as ! with native code")
        << "Ctrl+Shift+1" << int(Qt::Key_Exclam) << (Ctrl | Shift) << 1 << true;
    QTest::newRow("Ctrl+Shift+1 reported as 1 without native code")
        << "Ctrl+Shift+1" << int(Qt::Key_1) << (Ctrl | Shift) << kNoDigitKey << true;
    QTest::newRow("Ctrl+Shift+1 is not Ctrl+1")
        << "Ctrl+1" << int(Qt::Key_Exclam) << (Ctrl | Shift) << 1 << false;
    QTest::newRow("Ctrl+Shift+2 reported as @ with native code")
        << "Ctrl+Shift+2" << int(Qt::Key_At) << (Ctrl | Shift) << 2 << true;
    // The reverse of the row above: Shift and Ctrl agree, so only the digit taken from the native
    // code can make this fail.
    QTest::newRow("native code of 2 is not 1")
        << "Ctrl+Shift+1" << int(Qt::Key_At) << (Ctrl | Shift) << 2 << false;
    QTest::newRow("the physical key wins over the layout's symbol")
        << "Ctrl+1" << int(Qt::Key_Ampersand) << Ctrl << 1 << true;
    QTest::newRow("a symbol without native code is no digit")
        << "Ctrl+Shift+1" << int(Qt::Key_Exclam) << (Ctrl | Shift) << kNoDigitKey << false;
    // Digit 0 must count as a digit found, not as none.
    QTest::newRow("Ctrl+0 by native code")
        << "Ctrl+0" << int(Qt::Key_ParenRight) << Ctrl << 0 << true;
    // Pressing Ctrl itself arrives as Key_Control with the Ctrl modifier already set, so the
    // modifiers agree and only the key can refuse it.
    QTest::newRow("Ctrl alone is no key")
        << "Ctrl+A" << int(Qt::Key_Control) << Ctrl << kNoDigitKey << false;
}

void TestShortcut::matchesExactly() {
    QFETCH(QString, shortcut);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, mainRowDigitKey);
    QFETCH(bool, expected);
    const QKeySequence sequence = parseShortcutText(shortcut);
    // Without this check, a shortcut that failed to parse would let the rows expecting false pass
    // for the wrong reason.
    QVERIFY(!sequence.isEmpty());
    QCOMPARE(ShortcutDispatcher::matches(press(key, modifiers, mainRowDigitKey), sequence),
             expected);
}

void TestShortcut::mainRowDigitsByNativeCode() {
    for (int digit = 0; digit <= 9; ++digit) {
        // Key_unknown leaves the native code as the only possible source of the digit.
        const QKeyEvent event = press(Qt::Key_unknown, Qt::NoModifier, digit);
        QCOMPARE(toolkit::platformkeys::mainRowDigit(event), std::optional<int>(digit));
    }
    // A synthetic event names no physical key.
    QCOMPARE(toolkit::platformkeys::mainRowDigit(press(Qt::Key_1, Ctrl, kNoDigitKey)),
             std::nullopt);
}

void TestShortcut::keypadDigitsWithoutKeypadFlagMatchNothing() {
    // Some platforms (Qt's Wayland client) report a keypad digit as the
    // plain digit without the keypad flag; only its native codes tell.
    for (int digit = 0; digit <= 9; ++digit) {
        const toolkit::platformkeys::NativeKey native =
            toolkit::platformkeys::keypadDigitNativeKey(digit);
        for (const Qt::KeyboardModifiers modifiers : {Ctrl, Ctrl | Shift}) {
            // Qt's digit keys are consecutive, so Key_0 + 7 is Key_7. The event is built here and
            // not by press(), which knows main-row codes only.
            const QKeyEvent event(QEvent::KeyPress, Qt::Key_0 + digit, modifiers, native.scanCode,
                                  native.virtualKey, 0);
            // Confirms that the codes are recognised as keypad keys, so that the empty combination
            // below has the right cause.
            QVERIFY(toolkit::platformkeys::isKeypadKey(event));
            QVERIFY2(!ShortcutDispatcher::pressedCombination(event),
                     qPrintable(QString::number(digit)));
        }
    }
    // The main row's digits are no keypad keys.
    QVERIFY(!toolkit::platformkeys::isKeypadKey(press(Qt::Key_1, Ctrl, 1)));
}

namespace {

// A window with the commands "plus" (Ctrl+A, ctrl+1) and "minus"
// (Ctrl+Shift+A, ctrl+shift+1) watched by a dispatcher.
struct Board {
    // The window must stay the first member: the actions take it as parent and the spies take the
    // actions. Destruction runs backwards, so the spies go before the window deletes its actions.
    QWidget window;
    QAction* plus = new QAction(QStringLiteral("plus"), &window);
    QAction* minus = new QAction(QStringLiteral("minus"), &window);
    QSignalSpy plusSpy{plus, &QAction::triggered};
    QSignalSpy minusSpy{minus, &QAction::triggered};

    Board() {
        plus->setShortcuts({parseShortcutText("Ctrl+A"), parseShortcutText("ctrl+1")});
        minus->setShortcuts({parseShortcutText("Ctrl+Shift+A"), parseShortcutText("ctrl+shift+1")});
        // The actions are not added to the window here, so Qt's shortcut map does not act on them
        // and a counted trigger comes from the dispatcher.
        new ShortcutDispatcher(&window, {plus, minus});
        window.resize(200, 100);
    }
    // Call this before sending keys, since an inactive window's keys run nothing.
    bool showActive() { return activateAndWait(&window); }
};

}  // namespace

void TestShortcut::dispatchesOnlyToActiveWindow() {
    Board board;
    QVERIFY(board.showActive());
    QTest::keyClick(&board.window, Qt::Key_A, Ctrl);
    QTest::keyClick(&board.window, Qt::Key_1, Ctrl);
    QTest::keyClick(&board.window, Qt::Key_1, Ctrl | Shift);
    // Ctrl+A and Ctrl+1 each ran "plus", which makes 2; Ctrl+Shift+1 ran "minus" once.
    QCOMPARE(board.plusSpy.count(), 2);
    QCOMPARE(board.minusSpy.count(), 1);

    // A key pressed in another window of the program runs nothing.
    QWidget other;
    other.resize(100, 100);
    QVERIFY(activateAndWait(&other));
    QTest::keyClick(&other, Qt::Key_A, Ctrl);
    QCOMPARE(board.plusSpy.count(), 2);
    // Nor does an event sent to the inactive board itself.
    QTest::keyClick(&board.window, Qt::Key_A, Ctrl);
    QCOMPARE(board.plusSpy.count(), 2);
}

void TestShortcut::keepsQtShortcutMapAway() {
    Board board;
    // Added to the window, the commands' shortcuts are live in Qt's shortcut
    // map too, which would take Ctrl+keypad 1 for Ctrl+1 and Ctrl+Alt+A for
    // Ctrl+A; each press must run the command once or not at all.
    board.window.addActions({board.plus, board.minus});
    QVERIFY(board.showActive());
    QTest::keyClick(&board.window, Qt::Key_1, Ctrl | Keypad);
    QCOMPARE(board.plusSpy.count(), 0);
    QTest::keyClick(&board.window, Qt::Key_A, Ctrl);
    // Exactly 1: a count of 2 would mean that both the dispatcher and Qt's map ran the command.
    QCOMPARE(board.plusSpy.count(), 1);
    QTest::keyClick(&board.window, Qt::Key_A, Ctrl | Shift | Alt);
    QCOMPARE(board.minusSpy.count(), 0);
}

void TestShortcut::skipsDisabledCommands() {
    Board board;
    // A disabled command is passed over for the next one with the key.
    QAction* other = new QAction(QStringLiteral("other"), &board.window);
    other->setShortcut(parseShortcutText("Ctrl+A"));
    // A second dispatcher, asked directly through commandFor. No key is sent, so the window need
    // not be shown or active.
    ShortcutDispatcher dispatcher(&board.window, {board.plus, other});
    board.plus->setEnabled(false);
    const QKeyEvent event = press(Qt::Key_A, Ctrl, kNoDigitKey);
    // Both commands carry Ctrl+A and "plus" is listed first, so "other" is found only because
    // "plus" is disabled.
    QCOMPARE(dispatcher.commandFor(event), other);
    other->setEnabled(false);
    QCOMPARE(dispatcher.commandFor(event), nullptr);
}

QTEST_MAIN(TestShortcut)
#include "tst_shortcut.moc"
