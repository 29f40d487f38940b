// The board's command list and its keys: each command's caption,
// shortcuts and tag in the list's order, what each key does, and a whole
// game played with the commands alone.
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

}  // namespace

// Checks the board's commands first as a table and then by their effect. Qt Test runs commandList
// and keys once per row of the matching _data slot, and each run builds its own home and board, so
// no score carries over between rows. commandList compares one list entry with its row, while keys
// sends a single key to a board levelled at 1-1 and compares score, server, ends, countdown and
// message boxes. gameFromCommandsAlone instead keeps one board through a scripted game in which
// each step depends on those before it. Both key tests activate the window before sending a key.
class TestCommandsKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandList_data();
    void commandList();
    void keys_data();
    void keys();
    void gameFromCommandsAlone();
};

// Qt Test calls this once before the other slots, so the setting holds for every board that a test
// creates and destroys.
void TestCommandsKeys::initTestCase() {
    // Only the quit command may end a run of the event loop here.
    QApplication::setQuitOnLastWindowClosed(false);
}

// The row names are part of the data: commandList looks the command up by its row name and
// compares that name with the action's objectName. A renamed command therefore needs its row
// renamed too.
void TestCommandsKeys::commandList_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("position");
    // Counts up by one per row, from 0 for Act_A_inc to 15 for Action_remote. Inserting or moving
    // a row shifts the expected place of the rows after it.
    int position = 0;  // the rows are in the list's order
    QTest::newRow("Act_A_inc") << "A+1分" << QStringList{"Ctrl+A", "Ctrl+1"} << 1 << position++;
    QTest::newRow("Act_A_dec") << "A-1分" << QStringList{"Ctrl+Shift+A", "Ctrl+Shift+1"} << 0
                               << position++;
    QTest::newRow("Act_B_inc") << "B+1分" << QStringList{"Ctrl+B", "Ctrl+2"} << 2 << position++;
    QTest::newRow("Act_B_dec") << "B-1分" << QStringList{"Ctrl+Shift+B", "Ctrl+Shift+2"} << 0
                               << position++;
    QTest::newRow("Action_fqq") << "交换发球权" << QStringList{"Ctrl+F"} << 0 << position++;
    QTest::newRow("Action_NextJu") << "下一局" << QStringList{"Ctrl+J"} << 0 << position++;
    QTest::newRow("Action_pause1") << "暂停1" << QStringList{"Ctrl+Alt+Z"} << 1 << position++;
    QTest::newRow("Action_pause2") << "暂停2" << QStringList{"Ctrl+Alt+T"} << 2 << position++;
    QTest::newRow("Action_rest") << "局间休息" << QStringList{"Ctrl+Shift+X"} << 0 << position++;
    QTest::newRow("Action_TechPause")
        << "羽毛球技术暂停" << QStringList{"Ctrl+Shift+Z"} << 0 << position++;
    QTest::newRow("Action_Swap") << "交换场地" << QStringList{"Ctrl+Alt+C"} << 0 << position++;
    QTest::newRow("Action_set") << "设置" << QStringList{} << 0 << position++;
    QTest::newRow("Action_about") << "关于" << QStringList{} << 0 << position++;
    QTest::newRow("Action_quit") << "退出" << QStringList{} << 0 << position++;
    QTest::newRow("Action_reset") << "重置" << QStringList{"Ctrl+Alt+R"} << 0 << position++;
    QTest::newRow("Action_remote") << "远程" << QStringList{} << 0 << position++;
}

void TestCommandsKeys::commandList() {
    QFETCH(QString, caption);
    QFETCH(QStringList, shortcuts);
    QFETCH(int, tag);
    QFETCH(int, position);
    BoardHome home;
    auto board = home.makeBoard();
    // Checked before at() is called, because QCOMPARE leaves the test on failure and a position
    // beyond a shorter list is then never read. A new command changes this number as well as the
    // rows.
    QCOMPARE(parts::ActionList1(board).size(), 16);
    QAction* entry = parts::ActionList1(board).at(position);
    QCOMPARE(entry->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    // The lookup by name has to give the very same object as the place in the list, not just one
    // that looks alike.
    QCOMPARE(command(*board, QTest::currentDataTag()), entry);
    QCOMPARE(entry->text(), caption);
    QStringList texts;
    // PortableText spells keys the same way on every platform and in every language, so "Ctrl+A"
    // can be compared as plain text. The order counts: "Ctrl+A" must come before "Ctrl+1". A
    // command without shortcuts leaves the list empty, which matches QStringList{}.
    for (const QKeySequence& shortcut : entry->shortcuts())
        texts << shortcut.toString(QKeySequence::PortableText);
    QCOMPARE(texts, shortcuts);
    // The tag is the command's data.
    QCOMPARE(entry->data().toInt(), tag);
    QVERIFY(entry->isEnabled());
}

// The points are the totals expected after the key, not differences: adding to A from 1-1 gives 2
// and 1, removing from A gives 0 and 1. A row where nothing should happen repeats 1 and 1 with
// every other column false, 0 or empty.
void TestCommandsKeys::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("pointsA");  // from 1-1
    QTest::addColumn<int>("pointsB");
    // Relative to the server before the key, which keys() reads once the board stands at 1-1.
    QTest::addColumn<bool>("serverChanged");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("countdownMode");  // 0: no countdown opened
    QTest::addColumn<QStringList>("boxes");  // closed without an answer

    const QStringList none;
    QTest::newRow("Ctrl+A adds to A")
        << int(Qt::Key_A) << Ctrl << 2 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+1 adds to A")
        << int(Qt::Key_1) << Ctrl << 2 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+A removes from A")
        << int(Qt::Key_A) << (Ctrl | Shift) << 0 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+1 removes from A")
        << int(Qt::Key_1) << (Ctrl | Shift) << 0 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+B adds to B")
        << int(Qt::Key_B) << Ctrl << 1 << 2 << false << false << 0 << none;
    QTest::newRow("Ctrl+2 adds to B")
        << int(Qt::Key_2) << Ctrl << 1 << 2 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+B removes from B")
        << int(Qt::Key_B) << (Ctrl | Shift) << 1 << 0 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+2 removes from B")
        << int(Qt::Key_2) << (Ctrl | Shift) << 1 << 0 << false << false << 0 << none;
    // The keypad modifier makes this a different combination from the plain Ctrl+1 above, so the
    // score must stay at 1-1.
    QTest::newRow("Ctrl+keypad 1 is no shortcut")
        << int(Qt::Key_1) << (Ctrl | Keypad) << 1 << 1 << false << false << 0 << none;
    QTest::newRow("Alt added to Ctrl+Shift+A does nothing")
        << int(Qt::Key_A) << (Ctrl | Shift | Alt) << 1 << 1 << false << false << 0 << none;
    QTest::newRow("A alone does nothing")
        << int(Qt::Key_A) << Qt::KeyboardModifiers() << 1 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+F changes the server")
        << int(Qt::Key_F) << Ctrl << 1 << 1 << true << false << 0 << none;
    QTest::newRow("Ctrl+Alt+C changes ends")
        << int(Qt::Key_C) << (Ctrl | Alt) << 1 << 1 << false << true << 0 << none;
    QTest::newRow("Ctrl+Alt+Z opens side A's time-out")
        << int(Qt::Key_Z) << (Ctrl | Alt) << 1 << 1 << false << false << 1 << none;
    // This key and the next two belong to commands in the list, yet from 1-1 they must leave
    // score, server and ends alone and open no countdown.
    QTest::newRow("Ctrl+Alt+T does nothing")
        << int(Qt::Key_T) << (Ctrl | Alt) << 1 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+X does nothing")
        << int(Qt::Key_X) << (Ctrl | Shift) << 1 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+Z does nothing")
        << int(Qt::Key_Z) << (Ctrl | Shift) << 1 << 1 << false << false << 0 << none;
    // The box is closed without an answer, which does not count as consent, so the score is still
    // 1-1 afterwards.
    QTest::newRow("Ctrl+Alt+R asks before resetting")
        << int(Qt::Key_R) << (Ctrl | Alt) << 1 << 1 << false << false << 0
        << QStringList{"您确认重置比赛吗？"};
}

void TestCommandsKeys::keys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, pointsA);
    QFETCH(int, pointsB);
    QFETCH(bool, serverChanged);
    QFETCH(bool, swapped);
    QFETCH(int, countdownMode);
    QFETCH(QStringList, boxes);

    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Starting from one point each lets a removal show as 0 and an addition as 2. The light is
    // kept from before the key because serverChanged is judged against it.
    const bool light1 = drive::levelAtOne(board);  // 1-1, B serves
    // Has to exist before the key is sent, as it deals with a box that opens while the key is
    // being handled. Its texts are compared at the end, so an unexpected box fails the row too.
    ModalCloser closer;

    QTest::keyClick(board.get(), Qt::Key(key), modifiers);

    board_checks::comparePoints(board, pointsA, pointsB, light1, serverChanged, swapped);
    // A failed check inside a helper returns only from the helper, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    // The countdown window's pointer stays null until one is opened, so this comparison also
    // guards the uses below. The Ctrl+Alt+Z row has mode 1 and expects a visible window labelled
    // "T".
    QCOMPARE(parts::frm_timer(board) != nullptr, countdownMode != 0);
    if (countdownMode != 0) {
        QVERIFY(parts::frm_timer(board)->isVisible());
        QCOMPARE(parts::lbl_rest(parts::frm_timer(board))->text(),
                 countdownMode == 3 ? QStringLiteral("R") : QStringLiteral("T"));
    }
    QCOMPARE(closer.texts(), boxes);
}

void TestCommandsKeys::gameFromCommandsAlone() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Each step: the key, the points after it and the server after it. Side A
    // serves first; the server changes after every second point added, a
    // point removed does not count, and the manual change keeps the count.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int a, b;
        char server;
    };
    // The count of added points carries the server column. Step 4 is the fourth point added and
    // passes the serve to A. If the removal in step 5 lowered that count, step 7 would be the
    // fourth again and change the server; it is the fifth, so B keeps the serve until step 8, the
    // sixth. Steps 9 and 10 show the same: returning to 4-1 is the seventh point, and A still
    // serves.
    const Step steps[] = {
        {Qt::Key_A, Ctrl, 1, 0, 'A'},
        {Qt::Key_B, Ctrl, 1, 1, 'B'},
        {Qt::Key_1, Ctrl, 2, 1, 'B'},
        {Qt::Key_2, Ctrl, 2, 2, 'A'},
        {Qt::Key_B, Ctrl | Shift, 2, 1, 'A'},
        {Qt::Key_F, Ctrl, 2, 1, 'B'},
        {Qt::Key_A, Ctrl, 3, 1, 'B'},
        {Qt::Key_A, Ctrl, 4, 1, 'A'},
        {Qt::Key_1, Ctrl | Shift, 3, 1, 'A'},
        {Qt::Key_A, Ctrl, 4, 1, 'A'},
        {Qt::Key_A, Ctrl, 5, 1, 'B'},
        {Qt::Key_A, Ctrl, 6, 1, 'B'},
        {Qt::Key_A, Ctrl, 7, 1, 'A'},
        {Qt::Key_B, Ctrl, 7, 2, 'A'},
        {Qt::Key_A, Ctrl, 8, 2, 'B'},
        {Qt::Key_A, Ctrl, 9, 2, 'B'},
        {Qt::Key_A, Ctrl, 10, 2, 'A'},
        {Qt::Key_1, Ctrl, 11, 2, 'A'},
        // Decided: no point and no change of server is taken.
        {Qt::Key_B, Ctrl, 11, 2, 'A'},
        {Qt::Key_F, Ctrl, 11, 2, 'A'},
    };
    int n = 0;
    for (const Step& step : steps) {
        // Raised before use, so the failure text numbers the steps from 1.
        ++n;
        QTest::keyClick(board.get(), step.key, step.modifiers);
        const QByteArray at = "step " + QByteArray::number(n);
        QVERIFY2(parts::s1(board)->text() == QString::number(step.a), at);
        QVERIFY2(parts::s2(board)->text() == QString::number(step.b), at);
        // Both lights are checked, so a step fails if both are lit or neither is.
        QVERIFY2(parts::Light1(board)->isVisible() == (step.server == 'A'), at);
        QVERIFY2(parts::Light2(board)->isVisible() == (step.server == 'B'), at);
    }
    // Next game: stored, game 2 served first by B, the rest counts down.
    QTest::keyClick(board.get(), Qt::Key_J, Ctrl);
    // The 11-2 win now appears as one game for A and as the first pair of game scores. The lights
    // must change here, since A was still serving when game 1 ended.
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 2);
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::labelsA(board)[0]->text(), QStringLiteral("11"));
    QCOMPARE(parts::labelsB(board)[0]->text(), QStringLiteral("2"));
    QVERIFY(!parts::Light1(board)->isVisible());
    QVERIFY(parts::Light2(board)->isVisible());
    // The pointer is tested first because no countdown window may exist yet.
    QVERIFY(parts::frm_timer(board) && parts::frm_timer(board)->isVisible());
    QCOMPARE(home.value(QStringLiteral("cur_Game")), QStringLiteral("2"));
}

QTEST_MAIN(TestCommandsKeys)
#include "tst_commands_keys.moc"
