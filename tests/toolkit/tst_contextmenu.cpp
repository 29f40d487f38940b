/*
 * Checks which context menu a right click opens when nested controls have a menu of their own,
 * block menus or let clicks through. MenuBoard builds one window with such controls and counts how
 * often each of its two menus is about to show. The table test sends a click to fixed points of
 * that window by two routes and compares the counts with the row. The last test binds a second
 * menu to the board and expects it to take the first one's place.
 */
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::bindContextMenu;
using toolkit::setHitTest;
using toolkit::ShapeCircle;
using toolkit::ShapeRect;
using toolkit::stopContextMenu;
using toolkit::TagLabel;

// A board that carries a menu, with the kinds of controls that sit on it:
// click-free labels, click targets without a menu, a panel that stops the
// menu, and a control carrying a menu of its own.
class MenuBoard {
public:
    QWidget board;
    QMenu boardMenu;
    QMenu stripMenu;
    // Each spy connects to a menu in its initializer, so the menus have to stay declared above the
    // spies.
    QSignalSpy boardOpened{&boardMenu, &QMenu::aboutToShow};
    QSignalSpy stripOpened{&stripMenu, &QMenu::aboutToShow};

    MenuBoard() {
        boardMenu.addAction("退出");
        stripMenu.addAction("设置");
        board.resize(400, 200);
        bindContextMenu(&board, &boardMenu);

        auto* points = new TagLabel("0", 8, &board);  // takes no clicks
        points->setGeometry(0, 0, 100, 100);
        setHitTest(points, false);

        auto* marker = new TagLabel("T", 0, &board);  // a click target
        marker->setGeometry(100, 0, 100, 100);
        stopContextMenu(marker);

        auto* panel = new QWidget(&board);  // a side panel: clicks, no menu
        panel->setGeometry(200, 0, 100, 100);
        stopContextMenu(panel);
        auto* circle = new ShapeCircle(panel);
        circle->setGeometry(25, 25, 50, 50);

        auto* strip = new ShapeRect(&board);  // carries a menu of its own
        strip->setGeometry(0, 100, 200, 100);
        // The strip lies on the board, which has a menu too. A click here must raise the strip's
        // count and leave the board's at 0.
        bindContextMenu(strip, &stripMenu);
        auto* name = new TagLabel("选手1", 0, strip);
        name->setGeometry(0, 0, 100, 100);
        setHitTest(name, false);
        // Its geometry is relative to the strip, so on the board the cell covers x 100 to 199 and
        // y 100 to 199.
        auto* cell = new ShapeRect(strip);  // a visible game cell
        cell->setGeometry(100, 0, 100, 100);
        stopContextMenu(cell);

        // Shown last, so that the children appear with it: a child added to a window already
        // visible stays hidden until shown itself.
        board.show();
    }
};

class TestContextMenu : public QObject {
    Q_OBJECT
private slots:
    void rightClickOpensTopmostCarriersMenu_data();
    void rightClickOpensTopmostCarriersMenu();
    void rebindingReplacesTheMenu();
};

// The points are in board coordinates and depend on the geometry set in MenuBoard. For example,
// (205, 5) is inside the panel, which starts at x 200, but outside the circle, which starts at
// (225, 25).
void TestContextMenu::rightClickOpensTopmostCarriersMenu_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("boardMenuOpens");
    QTest::addColumn<bool>("stripMenuOpens");

    QTest::newRow("free board opens the board's menu") << QPoint(350, 50) << true << false;
    QTest::newRow("click-free label opens the board's menu") << QPoint(50, 50) << true << false;
    QTest::newRow("click target stops the menu") << QPoint(150, 50) << false << false;
    QTest::newRow("panel around the circle stops the menu") << QPoint(205, 5) << false << false;
    QTest::newRow("circle in a stopping panel opens nothing") << QPoint(250, 50) << false << false;
    // This point falls on the name label, which takes no clicks, so the row also checks that the
    // click passes through to the strip.
    QTest::newRow("strip opens its own menu only") << QPoint(50, 150) << false << true;
    QTest::newRow("game cell in the strip stops the menu") << QPoint(150, 150) << false << false;
}

void TestContextMenu::rightClickOpensTopmostCarriersMenu() {
    QFETCH(QPoint, at);
    QFETCH(bool, boardMenuOpens);
    QFETCH(bool, stripMenuOpens);

    // Once as the mouse sends it through the window, once as a context-menu
    // event handed to the control under the pointer (the keyboard's way).
    for (bool throughWindow : {true, false}) {
        // A new board for each route starts both spies at 0, so a count of 1 can only come from
        // this pass.
        MenuBoard b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.board));
        if (throughWindow) {
            QTest::mouseClick(b.board.windowHandle(), Qt::RightButton, {}, at);
        } else {
            // childAt gives null where no child lies, as at (350, 50); the board itself is the
            // target then.
            QWidget* target = b.board.childAt(at);
            if (!target)
                target = &b.board;
            // The event wants the position in the target's own coordinates: (150, 150) on the
            // board is (50, 50) in the game cell.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, target->mapFrom(&b.board, at),
                                    b.board.mapToGlobal(at));
            QApplication::sendEvent(target, &event);
        }
        QCOMPARE(b.boardOpened.count(), boardMenuOpens ? 1 : 0);
        QCOMPARE(b.stripOpened.count(), stripMenuOpens ? 1 : 0);
        // When neither menu should open this picks stripMenu, so it is used only under the
        // condition below.
        QMenu& opened = boardMenuOpens ? b.boardMenu : b.stripMenu;
        if (boardMenuOpens || stripMenuOpens) {
            QVERIFY(opened.isVisible());
            QCOMPARE(opened.pos(), b.board.mapToGlobal(at));
        }
        b.boardMenu.hide();
        b.stripMenu.hide();
    }
}

void TestContextMenu::rebindingReplacesTheMenu() {
    MenuBoard b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.board));
    // The strip's menu now serves the board as well. Had the first binding stayed, boardOpened
    // would count 1 for the click on free board.
    bindContextMenu(&b.board, &b.stripMenu);
    QTest::mouseClick(b.board.windowHandle(), Qt::RightButton, {}, QPoint(350, 50));
    QCOMPARE(b.boardOpened.count(), 0);
    QCOMPARE(b.stripOpened.count(), 1);
    b.stripMenu.hide();
}

// The test class is declared in this source file, so its moc output is included here, after the
// class.
QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
