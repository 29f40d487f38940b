// The operator's commands on the board: the command list, its keys, the
// context menu and where it opens, the quit and reset confirmations, the
// change of ends and the secondary windows opened from the menu.
//
// Mouse events go through the window system, so a click lands on the
// topmost control that takes clicks, as the operator's would.
#define QTEST_QPA_MOUSE_HANDLING

#include <QAction>
#include <QMenu>
#include <QTimer>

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

// Searches the board's whole object tree by object name and gives null when no QAction has that
// name. commandList compares the result with the entry in the command list, so a second action
// found first under the same name would fail there.
QAction* command(Tfrmmain& board, const char* name) {
    return board.findChild<QAction*>(QLatin1String(name));
}

// A missing or unreadable file yields a marker text, not an empty array, so a before-and-after
// comparison also notices a file that was created, deleted or emptied in between.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Centre of `control` in the board's coordinates.
QPoint centreOnBoard(Tfrmmain& board, const QWidget* control) {
    // mapTo() needs the board to be an ancestor of `control`. A 100 by 40 control placed at (200,
    // 50) directly in the board has its local centre at (49, 19), which becomes (249, 69).
    return control->mapTo(&board, control->rect().center());
}

// Right click at `pos` of the board; true when the context menu opened.
bool rightClickOpensMenu(Tfrmmain& board, QPoint pos) {
    // The click goes to the board with a position, not to a chosen control, so the control lying
    // topmost at that point decides whether the menu opens.
    QTest::mouseClick(&board, Qt::RightButton, {}, pos);
    // Lets events still queued by the click be delivered before the menu's state is read.
    QCoreApplication::processEvents();
    // Read before hide(), which would make it false in every case. Hiding then matters to the
    // caller: an open popup would take the next click meant for the board.
    const bool open = parts::PopupMenu1(board)->isVisible();
    parts::PopupMenu1(board)->hide();
    return open;
}

// The comparison is strict and the half is an integer: on a board 800 wide, a centre at x = 400
// counts as left and 401 as right.
bool shownOnRight(Tfrmmain& board, const QWidget* control) {
    return centreOnBoard(board, control).x() > board.width() / 2;
}

}  // namespace

// Each test function builds its own BoardHome and board, so no match state or file passes from one
// to the next. The home is declared before the board and therefore outlives it. QTest pairs a
// function with the one of the same name ending in _data and runs it once for each row.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandList_data();
    void commandList();
    void keys_data();
    void keys();
    void menuEntriesInOrder();
    void menuRunsCommands();
    void quitConfirmation_data();
    void quitConfirmation();
    void resetConfirmation_data();
    void resetConfirmation();
    void changeOfEnds();
    void contextMenuCarriers_data();
    void contextMenuCarriers();
    void settingsAndAboutCreatedOnce();
    void gameFromCommandsAlone();
};

// Runs once, before the first test function. quitConfirmation reads the loop's exit code, and Qt's
// default of quitting when the last window closes would also give 0, which could not be told from
// a confirmed quit.
void TestCommands::initTestCase() {
    // Only the quit command may end a run of the event loop here.
    QApplication::setQuitOnLastWindowClosed(false);
}

// A row's name is also the object name of its command, and its position is its index in the list.
// A command inserted in the middle needs its row at the same place, and the total in commandList
// has to follow.
void TestCommands::commandList_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("position");
    int position = 0;  // the rows are in the list's order
    // Where two keys are given, both must lead to the one command, in this order. The tag is 1 for
    // Act_A_inc and Action_pause1, 2 for Act_B_inc and Action_pause2, and 0 in the other rows.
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
    // An empty list is an expectation too: a key given to this command would fail the row.
    QTest::newRow("Action_set") << "设置" << QStringList{} << 0 << position++;
    QTest::newRow("Action_about") << "关于" << QStringList{} << 0 << position++;
    QTest::newRow("Action_quit") << "退出" << QStringList{} << 0 << position++;
    QTest::newRow("Action_reset") << "重置" << QStringList{"Ctrl+Alt+R"} << 0 << position++;
    QTest::newRow("Action_remote") << "远程" << QStringList{} << 0 << position++;
}

void TestCommands::commandList() {
    QFETCH(QString, caption);
    QFETCH(QStringList, shortcuts);
    QFETCH(int, tag);
    QFETCH(int, position);
    BoardHome home;
    auto board = home.makeBoard();
    // Checked before the lookup below, since at() needs a valid index; with 16 entries the last
    // row's position, 15, is the highest allowed.
    QCOMPARE(parts::ActionList1(board).size(), 16);
    QAction* entry = parts::ActionList1(board).at(position);
    // The current data tag is the row's name, so this ties the position in the list to the object
    // name.
    QCOMPARE(entry->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(command(*board, QTest::currentDataTag()), entry);
    QCOMPARE(entry->text(), caption);
    // Portable text keeps the comparison independent of how the platform or the language spells
    // its modifier keys.
    QStringList texts;
    for (const QKeySequence& shortcut : entry->shortcuts())
        texts << shortcut.toString(QKeySequence::PortableText);
    QCOMPARE(texts, shortcuts);
    // The tag is the command's data.
    QCOMPARE(entry->data().toInt(), tag);
    QVERIFY(entry->isEnabled());
}

// Each row gives the key and the state expected after it, starting from 1-1 with side B serving.
// Two points have been added by then, so one more is the third and leaves the serve where it is;
// hence serverChanged is false in the rows that add.
void TestCommands::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("pointsA");  // from 1-1
    QTest::addColumn<int>("pointsB");
    QTest::addColumn<bool>("serverChanged");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("countdownMode");  // 0: no countdown opened
    QTest::addColumn<QStringList>("boxes");  // closed without an answer

    const QStringList none;
    // The cast is needed because QTest wants the streamed type to match the column's, which is int
    // and not Qt::Key.
    QTest::newRow("Ctrl+A adds to A")
        << int(Qt::Key_A) << Ctrl << 2 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+1 adds to A")
        << int(Qt::Key_1) << Ctrl << 2 << 1 << false << false << 0 << none;
    // Removing takes 1-1 to 0-1 and does not hand the serve back, although the total is now below
    // the two points that moved it to B.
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
    // A keypad digit carries its own modifier, so it differs from the Ctrl+1 of the command list
    // and the score stays 1-1.
    QTest::newRow("Ctrl+keypad 1 is no shortcut")
        << int(Qt::Key_1) << (Ctrl | Keypad) << 1 << 1 << false << false << 0 << none;
    // A shortcut matches its exact set of modifiers: one more held key makes it a different
    // combination.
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
    // commandList expects this key, Ctrl+Shift+X and Ctrl+Shift+Z on their commands, yet pressing
    // them at 1-1 has to leave points, server and ends alone and open no countdown.
    QTest::newRow("Ctrl+Alt+T does nothing")
        << int(Qt::Key_T) << (Ctrl | Alt) << 1 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+X does nothing")
        << int(Qt::Key_X) << (Ctrl | Shift) << 1 << 1 << false << false << 0 << none;
    QTest::newRow("Ctrl+Shift+Z does nothing")
        << int(Qt::Key_Z) << (Ctrl | Shift) << 1 << 1 << false << false << 0 << none;
    // The box is closed without an answer, which must count as a refusal: the score is still 1-1
    // afterwards.
    QTest::newRow("Ctrl+Alt+R asks before resetting")
        << int(Qt::Key_R) << (Ctrl | Alt) << 1 << 1 << false << false << 0
        << QStringList{"您确认重置比赛吗？"};
}

void TestCommands::keys() {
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
    // Shortcuts work only in the active window, so the key must not be sent before activation is
    // complete.
    QVERIFY(activateAndWait(board.get()));
    const bool light1 = drive::levelAtOne(board);  // 1-1, B serves
    // Has to exist before the key is sent: a modal box runs its own event loop inside keyClick(),
    // which would not return until something closed the box.
    ModalCloser closer;

    QTest::keyClick(board.get(), Qt::Key(key), modifiers);

    board_checks::comparePoints(board, pointsA, pointsB, light1, serverChanged, swapped);
    // A failed check inside the helper returns only from the helper, so this function has to stop
    // by itself.
    if (QTest::currentTestFailed())
        return;
    // The countdown window does not exist until a command opens it, so a null pointer is the sign
    // that none did.
    QCOMPARE(parts::frm_timer(board) != nullptr, countdownMode != 0);
    if (countdownMode != 0) {
        QVERIFY(parts::frm_timer(board)->isVisible());
        // The label tells the kinds of countdown apart: R for mode 3, the rest between games, and
        // T for a time-out such as mode 1.
        QCOMPARE(parts::lbl_rest(parts::frm_timer(board))->text(),
                 countdownMode == 3 ? QStringLiteral("R") : QStringLiteral("T"));
    }
    // Compares the whole list, so a row that expects no box also fails when one appears.
    QCOMPARE(closer.texts(), boxes);
}

void TestCommands::menuEntriesInOrder() {
    BoardHome home;
    auto board = home.makeBoard();
    const QList<QAction*> entries = parts::PopupMenu1(board)->actions();
    // The null entry stands for the separator between the commands of play and the rest.
    const QList<QAction*> commands = {parts::Act_A_inc(board),    parts::Act_A_dec(board),
                                      parts::Act_B_inc(board),    parts::Act_B_dec(board),
                                      parts::Action_fqq(board),   parts::Action_NextJu(board),
                                      parts::Action_Swap(board),  nullptr,
                                      parts::Action_reset(board), parts::Action_set(board),
                                      parts::Action_about(board), parts::Action_remote(board)};
    // Twelve expected entries plus the quit entry make 13. The check also keeps the indexing in
    // the loop within range.
    QCOMPARE(entries.size(), commands.size() + 1);
    for (int i = 0; i < commands.size(); ++i) {
        if (commands[i] == nullptr)
            QVERIFY(entries[i]->isSeparator());
        else
            QCOMPARE(entries[i], commands[i]);
    }
    // The menu's quit entry is an action of its own: it shares its caption with Action_quit but is
    // not in the command list and has no key.
    QAction* quitEntry = entries.last();
    QCOMPARE(quitEntry->text(), QStringLiteral("退出"));
    QVERIFY(!parts::ActionList1(board).contains(quitEntry));
    QVERIFY(quitEntry->shortcuts().isEmpty());
}

void TestCommands::menuRunsCommands() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Picks an entry as the operator does, by its caption and with a real click. Only the menu's
    // own actions are searched, so the quit caption finds the menu's entry and not Action_quit.
    auto choose = [&](const QString& caption) {
        parts::PopupMenu1(board)->popup(board->mapToGlobal(QPoint(10, 10)));
        // The click needs a popup that is already on the screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(parts::PopupMenu1(board)));
        for (QAction* entry : parts::PopupMenu1(board)->actions()) {
            if (entry->text() == caption) {
                QTest::mouseClick(parts::PopupMenu1(board), Qt::LeftButton, {},
                                  parts::PopupMenu1(board)->actionGeometry(entry).center());
                // Waits for the popup to go, so that the next call opens it afresh.
                QTRY_VERIFY(!parts::PopupMenu1(board)->isVisible());
                return;
            }
        }
        QFAIL(qPrintable(caption));
    };
    choose(QStringLiteral("B+1分"));
    QCOMPARE(BoardProbe::match(*board).S_B(), 1);
    choose(QStringLiteral("A+1分"));
    choose(QStringLiteral("A+1分"));
    QCOMPARE(BoardProbe::match(*board).S_A(), 2);
    choose(QStringLiteral("A-1分"));
    QCOMPARE(BoardProbe::match(*board).S_A(), 1);
    // The quit entry asks first; Cancel keeps the board running.
    const auto seen = answerNextModal(QMessageBox::Cancel);
    // The answer is arranged before this click because the box blocks whatever opened it.
    choose(QStringLiteral("退出"));
    // Retries, as the box may appear only after the click has returned.
    QTRY_VERIFY(seen->found);
    QCOMPARE(seen->text, QStringLiteral("您确认退出吗？"));
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(seen->defaultButton, QMessageBox::Ok);
    QVERIFY(board->isVisible());
}

// NoButton stands for a box closed without any button pressed; it must have the same result as
// Cancel.
void TestCommands::quitConfirmation_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("OK ends the program") << QMessageBox::Ok << true;
    QTest::newRow("Cancel keeps it running") << QMessageBox::Cancel << false;
    QTest::newRow("closing the box keeps it running") << QMessageBox::NoButton << false;
}

void TestCommands::quitConfirmation() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, quits);
    BoardHome home;
    home.writeConfig({QStringLiteral("cur_Game=2"), QStringLiteral("Score_Game1A=11"),
                      QStringLiteral("Score_Game1B=4")});
    // Taken before the board starts, so the comparison at the end covers start-up as well as
    // quitting.
    const QByteArray before = fileBytes(home.configPath());
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    parts::Act_A_inc(board)->trigger();  // a point held only in memory

    const auto seen = answerNextModal(answer);
    // Triggered from inside the loop started below. Called directly, the command would ask and
    // quit before exec() was running, and a quit request made then has no effect on a loop started
    // later.
    QTimer::singleShot(0, board.get(), [&] { parts::Action_quit(board)->trigger(); });
    // The program's own event loop, as it runs in use; only quitting ends it
    // before the fallback does.
    QTimer fallback;
    // Bounds the rows that do not quit: after 3 seconds the loop ends with 77, a code that cannot
    // be mistaken for the 0 of a normal quit.
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    fallback.start(3000);
    const int code = QCoreApplication::exec();

    QVERIFY(seen->answered);
    QCOMPARE(seen->text, QStringLiteral("您确认退出吗？"));
    // With OK the command ends the loop and the code is 0. With Cancel or a closed box the loop
    // runs on until the fallback, and the code is 77.
    QCOMPARE(code, quits ? 0 : kStillRunning);
    // Quitting writes nothing: the file holds what was last flushed.
    QCOMPARE(fileBytes(home.configPath()), before);
}

void TestCommands::resetConfirmation_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("resets");
    QTest::newRow("OK resets and writes") << QMessageBox::Ok << true;
    QTest::newRow("Cancel leaves match and file") << QMessageBox::Cancel << false;
    QTest::newRow("closing leaves match and file") << QMessageBox::NoButton << false;
}

// Starts in game 3 with one game won by each side, 11-4 and 9-11, then adds a point to each, so
// both the stored games and the score held in memory have something to lose.
void TestCommands::resetConfirmation() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, resets);
    BoardHome home;
    home.writeConfig({QStringLiteral("cur_Game=3"), QStringLiteral("Score_Game1A=11"),
                      QStringLiteral("Score_Game1B=4"), QStringLiteral("Score_Game2A=9"),
                      QStringLiteral("Score_Game2B=11"), QStringLiteral("Pause1=1")});
    const QByteArray before = fileBytes(home.configPath());
    auto board = home.makeBoard();
    parts::Act_A_inc(board)->trigger();
    parts::Act_B_inc(board)->trigger();

    const auto seen = answerNextModal(answer);
    // Returns only once the box has been answered, so the checks can follow without waiting.
    parts::Action_reset(board)->trigger();

    QVERIFY(seen->answered);
    QCOMPARE(seen->text, QStringLiteral("您确认重置比赛吗？"));
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->defaultButton, QMessageBox::Ok);
    // Game 2 had given B one game, so a 0 in j2 shows that the games won were cleared too. The
    // file must follow at once: Score_Game1A goes from 11 to 0.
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
        // Byte for byte, so nothing may be rewritten, not even with equal values.
        QCOMPARE(fileBytes(home.configPath()), before);
    }
}

void TestCommands::changeOfEnds() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Keeps the starting control of each grid entry by index, as the reference for both swaps
    // below.
    PercentGridLayout* grid = parts::G_MainLayout(board);
    QList<QWidget*> start;
    for (int entry = 0; entry < grid->entryCount(); ++entry)
        start << grid->entryControl(entry);
    QVERIFY(!shownOnRight(*board, parts::DecA(board)));

    parts::Action_Swap(board)->trigger();
    // XOR with 1 flips the lowest bit: entry 4 must now hold what 5 held and 5 what 4 held, while
    // entries from 10 up keep their own.
    for (int entry = 0; entry < grid->entryCount(); ++entry) {
        // Entries 0..9 are mirror pairs: each takes its partner's control.
        const int from = entry < 10 ? entry ^ 1 : entry;
        QCOMPARE(grid->entryControl(entry), start[from]);
    }
    // The grid's table changes at once, but the controls take their new places later, so the first
    // check of a position retries.
    QTRY_VERIFY(shownOnRight(*board, parts::DecA(board)));
    QVERIFY(shownOnRight(*board, parts::s1(board)));
    QVERIFY(shownOnRight(*board, parts::p1(board)));
    QVERIFY(!shownOnRight(*board, parts::DecB(board)));

    // Side A's controls still act for side A, wherever they are shown.
    QTest::keyClick(board.get(), Qt::Key_A, Ctrl);
    // Two points, so that one click on the minus label leaves 1 for A and any effect on B would be
    // seen.
    QTest::keyClick(board.get(), Qt::Key_A, Ctrl);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("2"));
    QTest::mouseClick(parts::DecA(board), Qt::LeftButton);
    QCOMPARE(BoardProbe::match(*board).S_A(), 1);
    QCOMPARE(BoardProbe::match(*board).S_B(), 0);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("1"));
    // The strip does not move: side A's row stays on top.
    QVERIFY(centreOnBoard(*board, parts::cellsA(board)[0]).y() <
            centreOnBoard(*board, parts::cellsB(board)[0]).y());

    // A second swap undoes the first, since flipping the same bit twice gives the original index.
    parts::Action_Swap(board)->trigger();
    for (int entry = 0; entry < grid->entryCount(); ++entry)
        QCOMPARE(grid->entryControl(entry), start[entry]);
    QTRY_VERIFY(!shownOnRight(*board, parts::DecA(board)));
    // Nothing of it is written.
    QVERIFY(!QFile::exists(home.configPath()));
}

// Names a control and says whether a right click on its centre opens the board's menu. What counts
// is the topmost control there that takes clicks, so a hidden cell leaves the click to what lies
// beneath it.
void TestCommands::contextMenuCarriers_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("opens");
    QTest::newRow("points") << "s1" << true;
    QTest::newRow("side B's points") << "s2" << true;
    QTest::newRow("player name") << "p1" << true;
    QTest::newRow("team name") << "term2" << true;
    QTest::newRow("games won, through the grid") << "j1" << true;
    QTest::newRow("bottom-left cell") << "G_btns1" << true;
    QTest::newRow("strip's match name") << "lbl_MatchName" << true;
    QTest::newRow("strip where a game is not shown") << "A77" << true;
    QTest::newRow("time-out marker") << "T1" << false;
    QTest::newRow("serve circle") << "Light1" << false;
    QTest::newRow("minus label") << "DecB" << false;
    QTest::newRow("a finished game's cell") << "A11" << false;
    QTest::newRow("games-won cell of the strip") << "r_score2" << false;
    QTest::newRow("separator line") << "L2" << false;
    QTest::newRow("bottom-right cell") << "g_center" << false;
}

void TestCommands::contextMenuCarriers() {
    QFETCH(QString, control);
    QFETCH(bool, opens);
    BoardHome home;
    home.writeConfig({QStringLiteral("cur_Game=2"), QStringLiteral("Score_Game1A=11"),
                      QStringLiteral("Score_Game1B=4")});
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Looked up by object name and checked before use, because a misspelt row would otherwise
    // dereference null.
    auto* target = board->findChild<QWidget*>(control);
    QVERIFY(target);
    // With cur_Game=2 only game 1 is finished, so the first cell is shown and the seventh hidden.
    // The rows for a finished game and for one not shown depend on this.
    QVERIFY(parts::cellsA(board)[0]->isVisible());
    QVERIFY(!parts::cellsA(board)[6]->isVisible());
    QCOMPARE(rightClickOpensMenu(*board, centreOnBoard(*board, target)), opens);
    // A left click there changes nothing but what the control itself does.
    if (opens) {
        // The menu is already hidden again, so this click reaches the board and does not merely
        // dismiss a popup.
        QTest::mouseClick(board.get(), Qt::LeftButton, {}, centreOnBoard(*board, target));
        QCOMPARE(BoardProbe::match(*board).S_A(), 0);
        QVERIFY(parts::frm_timer(board) == nullptr);
    }
}

void TestCommands::settingsAndAboutCreatedOnce() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Neither window exists until its command is first used.
    QVERIFY(parts::frm_set(board) == nullptr);
    QVERIFY(parts::frm_info(board) == nullptr);

    parts::Action_set(board)->trigger();
    Tfrm_set* settings = parts::frm_set(board);
    QVERIFY(settings);
    QVERIFY(settings->isVisible());
    QVERIFY(!settings->isModal());
    // Closing only hides the window. The second trigger must show the same object again, which the
    // pointer comparison below proves.
    settings->close();
    QVERIFY(!settings->isVisible());
    parts::Action_set(board)->trigger();
    QCOMPARE(parts::frm_set(board), settings);
    QVERIFY(settings->isVisible());

    parts::Action_about(board)->trigger();
    Tfrm_info* about = parts::frm_info(board);
    QVERIFY(about);
    // Activation arrives from the window system with a delay. It is awaited because the key sent
    // at the end tests what happens while this window is the active one.
    QTRY_VERIFY(about->isActiveWindow());
    about->close();
    parts::Action_about(board)->trigger();
    QCOMPARE(parts::frm_info(board), about);
    QVERIFY(about->isVisible());
    // The board's keys do nothing while another of its windows is active.
    QTest::keyClick(about, Qt::Key_A, Ctrl);
    // Had the key reached the board's command, A would have 1 point.
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);
}

void TestCommands::gameFromCommandsAlone() {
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
    // Step 4 is the fourth point, so A serves. Step 5 removes one and the count stays at four;
    // step 6 hands the serve to B by hand. Steps 7 and 8 are the fifth and sixth points, so the
    // serve passes to A after step 8, though the score is then only 4-1. Step 18 is the fifteenth
    // point and wins the game at 11-2.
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
        ++n;
        QTest::keyClick(board.get(), step.key, step.modifiers);
        // All steps share the same check lines, so the message has to name the step; counting
        // starts at 1.
        const QByteArray at = "step " + QByteArray::number(n);
        QVERIFY2(parts::s1(board)->text() == QString::number(step.a), at);
        QVERIFY2(parts::s2(board)->text() == QString::number(step.b), at);
        // Both circles are checked, so exactly one may be shown. isVisible() can be used because
        // the board itself is on the screen.
        QVERIFY2(parts::Light1(board)->isVisible() == (step.server == 'A'), at);
        QVERIFY2(parts::Light2(board)->isVisible() == (step.server == 'B'), at);
    }
    // Next game: stored, game 2 served first by B, the rest counts down.
    QTest::keyClick(board.get(), Qt::Key_J, Ctrl);
    // 11-2 decides the game, so the key is accepted and game 2 begins.
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 2);
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::labelsA(board)[0]->text(), QStringLiteral("11"));
    QCOMPARE(parts::labelsB(board)[0]->text(), QStringLiteral("2"));
    QVERIFY(!parts::Light1(board)->isVisible());
    // A served last in game 1, so B's circle here comes from the new game's own order and is not
    // left over.
    QVERIFY(parts::Light2(board)->isVisible());
    QVERIFY(parts::frm_timer(board) && parts::frm_timer(board)->isVisible());
    // Points alone write nothing; this value shows that next game saved the match.
    QCOMPARE(home.value(QStringLiteral("cur_Game")), QStringLiteral("2"));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
