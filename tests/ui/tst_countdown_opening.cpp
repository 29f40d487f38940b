// Opening the countdown window: what each mode shows, a mode none of them
// names, the settings it is created with and those a running program picks
// up, a request while a count runs, and the window alone with what it is
// handed.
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

class TestCountdownOpening : public QObject, private CountdownFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void windowAloneCountsWhatItIsHanded();
    void modeTable_data();
    void modeTable();
    void unknownModeChangesNothing();
    void createdWithSettings_data();
    void createdWithSettings();
    void settingsAfterCreation();
    void requestWhileVisibleKeepsCount();
};

void TestCountdownOpening::windowAloneCountsWhatItIsHanded() {
    // The window needs no board: a store and an owner.
    writeConfig({QStringLiteral("Size_Timer=33"), QStringLiteral("Size_Score=44")});
    config::IniFile store(configPath());
    QWidget owner;
    // Declared after the store and the owner, so it is destroyed before them: the store outlives
    // the window that was given it, and the owner no longer has the window as a child when it
    // goes.
    Tfrm_timer window(store, &owner);
    QCOMPARE(parts::timer(window)->fontSize(), 33.0);
    QCOMPARE(parts::lbl_rest(window)->fontSize(), 44.0);
    QList<int> shown;
    // Collects the side announced by a show; the final check finds one entry for three shows,
    // since only the time-out had a side.
    connect(&window, &Tfrm_timer::timeOutShown, this, [&](int side) { shown << side; });

    // The values take effect with the next show, which puts up the letter and the number and
    // starts the count. The third argument is the side the signal reports, 0 for none.
    window.setNextCount(QStringLiteral("T"), 5, 2);
    window.show();
    QCOMPARE(parts::lbl_rest(window)->text(), QStringLiteral("T"));
    QCOMPARE(parts::timer(window)->text(), QStringLiteral("5"));
    QCOMPARE(shown, QList<int>{2});
    window.timerClick();
    QVERIFY(window.isHidden());

    // A rest tells of no side; a show without a count keeps the last one.
    window.setNextCount(QStringLiteral("R"), 8, 0);
    window.show();
    QCOMPARE(parts::lbl_rest(window)->text(), QStringLiteral("R"));
    window.timerClick();
    // The count of 8 was used up by the show before, so this one finds nothing to start: the
    // letter and number stand as they were and the timer is idle.
    window.show();
    QCOMPARE(parts::lbl_rest(window)->text(), QStringLiteral("R"));
    QCOMPARE(parts::timer(window)->text(), QStringLiteral("8"));
    QVERIFY(!parts::Timer1(window)->isActive());
    QCOMPARE(shown, QList<int>{2});
}

void TestCountdownOpening::modeTable_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("t1Visible");
    QTest::addColumn<bool>("t2Visible");
    QTest::newRow("1: side A's time-out hides T1") << 1 << "T"
                                                   << "7" << false << true;
    QTest::newRow("2: side B's time-out hides T2") << 2 << "T"
                                                   << "7" << true << false;
    QTest::newRow("3: rest counts RestSeconds, markers stay") << 3 << "R"
                                                              << "9" << true << true;
}

void TestCountdownOpening::modeTable() {
    QFETCH(int, mode);
    QFETCH(QString, letter);
    QFETCH(QString, number);
    QFETCH(bool, t1Visible);
    QFETCH(bool, t2Visible);
    // Two different lengths, 7 and 9, so that a mode reading the wrong key shows the wrong number.
    writeConfig({QStringLiteral("PauseSeconds=7"), QStringLiteral("RestSeconds=9")});
    Tfrmmain& board = makeBoard();
    // T1 and T2 count as visible only while the board itself is shown, so the marker checks below
    // need this.
    board.show();

    open(mode);
    QVERIFY(parts::frm_timer(board) != nullptr);
    Tfrm_timer& w = window();
    QVERIFY(w.isVisible());
    QVERIFY(w.isWindow());
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(w.windowTitle(), QStringLiteral("计时"));
    QCOMPARE(parts::lbl_rest(w)->text(), letter);
    QCOMPARE(parts::timer(w)->text(), number);
    QVERIFY(parts::Timer1(w)->isActive());
    QCOMPARE(parts::T1(board)->isVisible(), t1Visible);
    QCOMPARE(parts::T2(board)->isVisible(), t2Visible);
    // Activation comes back from the window system through the event loop, so it is waited for
    // instead of checked at once.
    QTRY_COMPARE(QApplication::activeWindow(), &w);
}

// A count has to run first: it leaves R and 9 in the window, so the loop can tell that a later
// request left the display alone. The click ends it before its first tick, which is why 9 is still
// there.
void TestCountdownOpening::unknownModeChangesNothing() {
    writeConfig({QStringLiteral("RestSeconds=9")});
    Tfrmmain& board = makeBoard();
    open(3);
    QTest::mouseClick(parts::timer(window()), Qt::LeftButton);
    QVERIFY(window().isHidden());

    // The values just outside 1 to 3, and a negative one. Such a mode still shows the window, but
    // starts no timer and hides no marker.
    for (int mode : {0, 4, -1}) {
        open(mode);
        QVERIFY(window().isVisible());
        QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("R"));
        QCOMPARE(parts::timer(window())->text(), QStringLiteral("9"));
        QVERIFY(!parts::Timer1(window())->isActive());
        QVERIFY(!parts::T1(board)->isHidden());
        QVERIFY(!parts::T2(board)->isHidden());
        // Hidden again so that the next pass proves that its own request showed the window.
        window().hide();
    }
}

void TestCountdownOpening::createdWithSettings_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("fontColor");
    QTest::addColumn<double>("numberSize");
    QTest::addColumn<double>("letterSize");
    QTest::addColumn<QString>("number");
    QTest::newRow("no keys: white, black, 80 and 80, a minute")
        << QStringList{} << QRgb(0xFFFFFFFF) << QRgb(0xFF000000) << 80.0 << 80.0 << "60";
    // The colours are stored as signed 32-bit numbers: -16777216 is 0xFF000000, opaque black, and
    // -256 is 0xFFFFFF00, opaque yellow.
    QTest::newRow("keys set: letter shares the number's colour")
        << QStringList{QStringLiteral("Color=-16777216"), QStringLiteral("Color_Font=-256"),
                       QStringLiteral("Size_Timer=150"), QStringLiteral("Size_Score=40"),
                       QStringLiteral("PauseSeconds=2")}
        << QRgb(0xFF000000) << QRgb(0xFFFFFF00) << 150.0 << 40.0 << "2";
}

void TestCountdownOpening::createdWithSettings() {
    QFETCH(QStringList, lines);
    QFETCH(QRgb, background);
    QFETCH(QRgb, fontColor);
    QFETCH(double, numberSize);
    QFETCH(double, letterSize);
    QFETCH(QString, number);
    if (!lines.isEmpty()) {
        writeConfig(lines);
    }
    makeBoard();
    open(1);
    QCOMPARE(window().palette().color(QPalette::Window).rgba(), background);
    QCOMPARE(parts::timer(window())->fontColor(), fontColor);
    QCOMPARE(parts::lbl_rest(window())->fontColor(), fontColor);
    QCOMPARE(parts::timer(window())->fontSize(), numberSize);
    QCOMPARE(parts::lbl_rest(window())->fontSize(), letterSize);
    QCOMPARE(parts::timer(window())->text(), number);
}

// A later count takes up changed seconds, while colours and sizes stay as they were when the
// window was created. The first open creates the window before the dialog changes anything;
// without it the new colours would be picked up at creation and the last checks would fail.
void TestCountdownOpening::settingsAfterCreation() {
    writeConfig({QStringLiteral("PauseSeconds=5"), QStringLiteral("RestSeconds=6")});
    Tfrmmain& board = makeBoard();
    open(1);
    QTest::mouseClick(parts::timer(window()), Qt::LeftButton);

    // The settings dialog's OK writes them and the board applies them.
    Tfrm_set* dialog = BoardProbe::settingsDialog(board);
    auto box = [&](const char* key) {
        return qobject_cast<NumberBox*>(dialog->control(QLatin1String(key)));
    };
    auto colorBox = [&](const char* key) {
        return qobject_cast<NamedColorComboBox*>(dialog->control(QLatin1String(key)));
    };
    box("PauseSeconds")->setValue(2);
    box("RestSeconds")->setValue(3);
    // These colours reverse the default white window and black text, and the sizes 20 and 30
    // differ from the default 80, so a window that followed the dialog could not pass the checks
    // at the end.
    colorBox("Color")->setColor(0xFF000000);
    colorBox("Color_Font")->setColor(0xFFFFFFFF);
    box("Size_Timer")->setValue(20);
    box("Size_Score")->setValue(30);
    dialog->btn_okClick();
    QVERIFY(dialog->isHidden());  // saved and applied

    open(1);
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("2"));
    QTest::mouseClick(parts::timer(window()), Qt::LeftButton);
    open(3);
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("3"));
    QCOMPARE(window().palette().color(QPalette::Window).rgba(), QRgb(0xFFFFFFFF));
    QCOMPARE(parts::timer(window())->fontColor(), QRgb(0xFF000000));
    QCOMPARE(parts::lbl_rest(window())->fontColor(), QRgb(0xFF000000));
    QCOMPARE(parts::timer(window())->fontSize(), 80.0);
    QCOMPARE(parts::lbl_rest(window())->fontSize(), 80.0);
}

void TestCountdownOpening::requestWhileVisibleKeepsCount() {
    writeConfig({QStringLiteral("PauseSeconds=5"), QStringLiteral("RestSeconds=9")});
    Tfrmmain& board = makeBoard();
    board.show();
    open(1);
    // Waiting for 4 puts the count past its start: one begun again would show 5, and a rest would
    // show R and 9.
    QTRY_COMPARE_WITH_TIMEOUT(parts::timer(window())->text(), QStringLiteral("4"), 2000);
    // The board takes the focus so that the last check proves that a request brought the countdown
    // back to the front.
    board.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &board);

    const QByteArray before = m_home->bytes();
    // A marker clicked during a count is still recorded, in the store and on disk; what stays
    // untouched is the count on display.
    QTest::mouseClick(parts::T2(board), Qt::LeftButton);
    QCOMPARE(BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause2"), false), true);
    QVERIFY(m_home->bytes() != before);
    open(3);
    QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("T"));
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("4"));
    QCOMPARE(window().remaining(), 4);
    QVERIFY(parts::Timer1(window())->isActive());
    // Pause2 is recorded, yet T2 stays: a marker goes when its time-out is shown, and this one was
    // not.
    QVERIFY(parts::T2(board)->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window());
}

QTEST_MAIN(TestCountdownOpening)
#include "tst_countdown_opening.moc"
