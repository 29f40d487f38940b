// The board's context menu: its entries in order, each running its
// command, the controls it opens from, and the secondary windows it opens,
// created once.
//
// Mouse events go through the window system, so a click lands on the
// topmost control that takes clicks, as the operator's would.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QContextMenuEvent>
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

// Each test makes its own BoardHome and board, so no score, setting or window carries over between
// tests. The home is declared before the board in each of them; locals are destroyed in reverse
// order, so the board goes first and its home is still there while it closes.
class TestCommandsMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuEntriesInOrder();
    void menuRunsCommands();
    void contextMenuCarriers_data();
    void contextMenuCarriers();
    void keyboardOpensTheMenuInTheMiddle_data();
    void keyboardOpensTheMenuInTheMiddle();
    void settingsAndAboutCreatedOnce();
};

void TestCommandsMenu::initTestCase() {
    // Only the quit command may end a run of the event loop here.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCommandsMenu::menuEntriesInOrder() {
    BoardHome home;
    auto board = home.makeBoard();
    const QList<QAction*> entries = parts::PopupMenu1(board)->actions();
    // The expected entries in menu order. The nullptr stands for the separator, which has no named
    // action to compare with.
    const QList<QAction*> commands = {parts::Act_A_inc(board),    parts::Act_A_dec(board),
                                      parts::Act_B_inc(board),    parts::Act_B_dec(board),
                                      parts::Action_fqq(board),   parts::Action_NextJu(board),
                                      parts::Action_Swap(board),  nullptr,
                                      parts::Action_reset(board), parts::Action_set(board),
                                      parts::Action_about(board), parts::Action_remote(board)};
    // The list holds twelve items and the menu one more, the quit entry. The check comes before
    // the loop because a failed QCOMPARE returns from the test, which keeps entries[i] within
    // range.
    QCOMPARE(entries.size(), commands.size() + 1);
    for (int i = 0; i < commands.size(); ++i) {
        if (commands[i] == nullptr)
            QVERIFY(entries[i]->isSeparator());
        else
            QCOMPARE(entries[i], commands[i]);
    }
    // The quit entry is found by its place at the end and not through a parts accessor, so an
    // entry added after it would fail the caption check below.
    QAction* quitEntry = entries.last();
    QCOMPARE(quitEntry->text(), QStringLiteral("退出"));
    // Quit stays out of the action list and has no shortcut, so no key combination attached to
    // this entry can end a match by accident.
    QVERIFY(!parts::ActionList1(board).contains(quitEntry));
    QVERIFY(quitEntry->shortcuts().isEmpty());
}

void TestCommandsMenu::menuRunsCommands() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Opens the menu near the board's top left corner and clicks the entry whose text equals the
    // caption. A failed check in here returns from the lambda alone: the test is marked as failed,
    // but the lines after the call still run.
    auto choose = [&](const QString& caption) {
        parts::PopupMenu1(board)->popup(board->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(parts::PopupMenu1(board)));
        for (QAction* entry : parts::PopupMenu1(board)->actions()) {
            if (entry->text() == caption) {
                QTest::mouseClick(parts::PopupMenu1(board), Qt::LeftButton, {},
                                  parts::PopupMenu1(board)->actionGeometry(entry).center());
                // The menu has to be gone before the next call pops it up again, otherwise two
                // choices in a row, such as A+1 twice, could overlap.
                QTRY_VERIFY(!parts::PopupMenu1(board)->isVisible());
                return;
            }
        }
        // Reached when no entry has the caption; the failure message is the caption that was
        // looked for.
        QFAIL(qPrintable(caption));
    };
    choose(QStringLiteral("B+1分"));
    QCOMPARE(BoardProbe::match(*board).S_B(), 1);
    // Side A goes 0, 1, 2 and then back to 1, which shows that the plus and minus entries each act
    // once per click.
    choose(QStringLiteral("A+1分"));
    choose(QStringLiteral("A+1分"));
    QCOMPARE(BoardProbe::match(*board).S_A(), 2);
    choose(QStringLiteral("A-1分"));
    QCOMPARE(BoardProbe::match(*board).S_A(), 1);
    // The quit entry asks first; Cancel keeps the board running.
    const auto seen = answerNextModal(QMessageBox::Cancel);
    // The answer is arranged before the click so that it is ready when the box appears. What the
    // box showed is kept in seen and checked afterwards.
    choose(QStringLiteral("退出"));
    QTRY_VERIFY(seen->found);
    QCOMPARE(seen->text, QStringLiteral("您确认退出吗？"));
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Ok is the default button, so the Cancel given here is a real choice and not what a bare
    // Return would have picked.
    QCOMPARE(seen->defaultButton, QMessageBox::Ok);
    QVERIFY(board->isVisible());
}

// The control column holds an object name, which the test passes to findChild; opens says whether
// a right click at that control's centre should bring up the menu.
void TestCommandsMenu::contextMenuCarriers_data() {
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

void TestCommandsMenu::contextMenuCarriers() {
    QFETCH(QString, control);
    QFETCH(bool, opens);
    BoardHome home;
    // Written before the board is made, so it starts in game 2 with game 1 finished at 11-4.
    home.writeConfig({QStringLiteral("cur_Game=2"), QStringLiteral("Score_Game1A=11"),
                      QStringLiteral("Score_Game1B=4")});
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    auto* target = board->findChild<QWidget*>(control);
    QVERIFY(target);
    // The rows for a finished game's cell and for a game not shown rest on this: the first cell of
    // the strip is visible and the seventh is hidden.
    QVERIFY(parts::cellsA(board)[0]->isVisible());
    QVERIFY(!parts::cellsA(board)[6]->isVisible());
    QCOMPARE(rightClickOpensMenu(*board, centreOnBoard(*board, target)), opens);
    // A left click there changes nothing but what the control itself does.
    if (opens) {
        // Left out for the rows that expect no menu, because a left click can have an effect of
        // its own there: on T1 it starts a time-out and opens the countdown.
        QTest::mouseClick(board.get(), Qt::LeftButton, {}, centreOnBoard(*board, target));
        QCOMPARE(BoardProbe::match(*board).S_A(), 0);
        QVERIFY(parts::frm_timer(board) == nullptr);
    }
}

void TestCommandsMenu::keyboardOpensTheMenuInTheMiddle_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Menu key") << "menu";
    QTest::newRow("Shift+F10 as a key") << "shift+F10";
    // Qt's Windows platform lets the system have Shift+F10, which comes back
    // as a keyboard context-menu request to the focused widget.
    QTest::newRow("Shift+F10 as the system's menu request") << "request";
}

void TestCommandsMenu::keyboardOpensTheMenuInTheMiddle() {
    QFETCH(QString, how);
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    QMenu* menu = parts::PopupMenu1(board);
    QVERIFY(!menu->isVisible());
    // The row's text picks the way in; anything but the two key names takes the last branch, which
    // builds the request itself.
    if (how == QLatin1String("menu")) {
        QTest::keyClick(board.get(), Qt::Key_Menu);
    } else if (how == QLatin1String("shift+F10")) {
        QTest::keyClick(board.get(), Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // With no focus widget the board stands in, so there is a receiver in either case. The
        // event lives on the stack, which suits sendEvent: it delivers at once and takes no
        // ownership.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : board.get();
        const QPoint pos = focus->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, focus->mapToGlobal(pos));
        QCoreApplication::sendEvent(focus, &request);
    }
    QTRY_VERIFY(menu->isVisible());
    const QPoint middle = board->mapToGlobal(board->rect().center());
    // pos() is the menu's top left corner, and that corner belongs at the board's middle. The two
    // offsets are added, so one pixel off both ways passes (1 + 1 = 2) and two by one fails (3).
    QVERIFY2((menu->pos() - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("menu at %1,%2, middle %3,%4")
                            .arg(menu->x())
                            .arg(menu->y())
                            .arg(middle.x())
                            .arg(middle.y())));
    // Its first entry, from the keyboard, scores; the system's next request
    // finds the board again, not the hidden menu.
    QTest::keyClick(menu, Qt::Key_Down);
    // Down has highlighted the first entry, Act_A_inc according to menuEntriesInOrder, and Return
    // runs it, so side A goes from 0 to 1.
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(BoardProbe::match(*board).S_A(), 1);
    // Looked up again, since opening and closing the menu may have moved the focus since the first
    // request.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : board.get();
    const QPoint pos = focus->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, focus->mapToGlobal(pos));
    QCoreApplication::sendEvent(focus, &request);
    QTRY_VERIFY2(menu->isVisible(),
                 qPrintable(QStringLiteral("the request went to %1").arg(focus->objectName())));
    menu->hide();
}

void TestCommandsMenu::settingsAndAboutCreatedOnce() {
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(activateAndWait(board.get()));
    // Neither window exists until its command first runs, so the pointers are null on a new board.
    QVERIFY(parts::frm_set(board) == nullptr);
    QVERIFY(parts::frm_info(board) == nullptr);

    parts::Action_set(board)->trigger();
    Tfrm_set* settings = parts::frm_set(board);
    QVERIFY(settings);
    QVERIFY(settings->isVisible());
    QVERIFY(!settings->isModal());
    // Closing hides the window without deleting it; the second trigger must give back the same
    // pointer.
    settings->close();
    QVERIFY(!settings->isVisible());
    parts::Action_set(board)->trigger();
    QCOMPARE(parts::frm_set(board), settings);
    QVERIFY(settings->isVisible());

    parts::Action_about(board)->trigger();
    Tfrm_info* about = parts::frm_info(board);
    QVERIFY(about);
    // Activation comes from the window system a little later, hence the wait before the window is
    // closed again.
    QTRY_VERIFY(about->isActiveWindow());
    about->close();
    parts::Action_about(board)->trigger();
    QCOMPARE(parts::frm_info(board), about);
    QVERIFY(about->isVisible());
    // The board's keys do nothing while another of its windows is active.
    QTest::keyClick(about, Qt::Key_A, Ctrl);
    QCOMPARE(BoardProbe::match(*board).S_A(), 0);
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCommandsMenu)
#include "tst_commands_menu.moc"
