// Ending a count early: a click on the number, and closing the window;
// the next count starts afresh.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>

#include "CountdownFixture.h"
#include "config/IniFile.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/ModalAnswer.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/TickSchedule.h"
#include "ui/untTimer/untTimer.h"

using toolkit::NamedColorComboBox;
using toolkit::NumberBox;

class TestCountdownClosing : public QObject, private CountdownFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void clickEndsEarlyAndNextCountStartsAfresh();
    void closingEndsTheCount();
};

void TestCountdownClosing::clickEndsEarlyAndNextCountStartsAfresh() {
    writeConfig({QStringLiteral("PauseSeconds=5"), QStringLiteral("RestSeconds=4")});
    Tfrmmain& board = makeBoard();
    board.show();
    open(1);
    QTest::qWait(600);
    QTest::mouseClick(parts::timer(window()), Qt::LeftButton);
    QVERIFY(window().isHidden());
    QVERIFY(!parts::Timer1(window())->isActive());
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("5"));
    QTRY_COMPARE(QApplication::activeWindow(), &board);

    // The new count's first tick is a full second after its own show, not
    // when the ended count's next tick was due.
    open(3);
    QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("R"));
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("4"));
    QCOMPARE(window().remaining(), 4);
    QTest::qWait(700);
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(parts::timer(window())->text(), QStringLiteral("3"), 1000);
}

void TestCountdownClosing::closingEndsTheCount() {
    writeConfig({QStringLiteral("PauseSeconds=1")});
    Tfrmmain& board = makeBoard();
    board.show();
    open(1);
    QVERIFY(parts::Timer1(window())->isActive());
    // Closed by the window system rather than by its count: no tick may
    // come later and take the keyboard from whatever window is active then.
    window().close();
    QVERIFY(window().isHidden());
    QVERIFY(!parts::Timer1(window())->isActive());
}

QTEST_MAIN(TestCountdownClosing)
#include "tst_countdown_closing.moc"
