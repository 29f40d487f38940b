// The countdown window: what each mode shows, counts that end on time and
// without drift, ending early, time-outs taken at the markers, requests while
// a count runs, and which settings a running program picks up.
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

namespace {

// The section name for reads through the store; it matches the [SYS] header that writeConfig puts
// in the file.
const QString Sys = QStringLiteral("SYS");

// One tick as seen right after the window handled it.
struct Tick {
    // Milliseconds since the test's clock was started, just before the countdown was opened.
    qint64 at;
    QString number;
    // False for the tick that ended the count, because the window has hidden itself by then.
    bool visible;
};

// Reads the configuration file at the moment a countdown window is shown.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QString path) : m_path(std::move(path)) {}
    // Overwritten at each show, so it holds the file as it was at the latest one.
    QByteArray fileAtShow;
    int shows = 0;

protected:
    // Installed on the application object, this sees the events of every widget before the widget
    // does, so the file is read before the window handles its own show. The cast picks out
    // countdown windows from the rest.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<Tfrm_timer*>(watched) != nullptr) {
            ++shows;
            fileAtShow = bytesOrAbsent(m_path);
        }
        // Returning false lets the event go on to its receiver; true would swallow it and the
        // window would miss its show event.
        return false;
    }

private:
    QString m_path;
};

}  // namespace

// QtTest calls init() and cleanup() around each test function, and around each data row of it, so
// every row has its own home and board. A test usually writes the configuration, makes the board,
// opens a countdown and then looks at window().
class TestCountdown : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAloneCountsWhatItIsHanded();

    void modeTable_data();
    void modeTable();
    void unknownModeChangesNothing();
    void createdWithSettings_data();
    void createdWithSettings();
    void settingsAfterCreation();

    void countEndsOnTime_data();
    void countEndsOnTime();
    void nextTickDelay_data();
    void nextTickDelay();
    void noDriftOverLongCount();
    void nonPositiveStartEndsAtFirstTick_data();
    void nonPositiveStartEndsAtFirstTick();
    void clickEndsEarlyAndNextCountStartsAfresh();
    void requestWhileVisibleKeepsCount();
    void closingEndsTheCount();

    void markerRefusedWhileLocked_data();
    void markerRefusedWhileLocked();
    void markerWritesBeforeShowing_data();
    void markerWritesBeforeShowing();
    void failedMarkerSaveOpensNoCountdown_data();
    void failedMarkerSaveOpensNoCountdown();
    void shortcutPathWritesNothing();

private:
    QString configPath() const { return m_home->configPath(); }
    void writeConfig(const QStringList& lines) const;
    Tfrmmain& makeBoard();
    // Opens the countdown with a sender carrying `mode`, as the board's
    // commands do.
    void open(int mode);
    // Valid only once a countdown has been opened on the current board. Before that frm_timer is
    // null, so tests that expect no countdown compare the pointer and do not call this.
    Tfrm_timer& window() const { return *parts::frm_timer(m_board); }

    // Declared before the board so that, if cleanup() has not run, the members are still destroyed
    // in the right order, board first.
    std::unique_ptr<BoardHome> m_home;
    std::unique_ptr<Tfrmmain> m_board;
};

void TestCountdown::init() {
    m_home = std::make_unique<BoardHome>();
}

void TestCountdown::cleanup() {
    // The board goes before the home, so the folders it works with outlive it.
    m_board.reset();
    m_home.reset();
}

// Replaces the whole file, since WriteOnly truncates it. One line such as PauseSeconds=7 gives
// "[SYS]\r\nPauseSeconds=7\r\n". The file is closed when the QFile goes out of scope, so a board
// made after the call reads complete contents.
void TestCountdown::writeConfig(const QStringList& lines) const {
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(("[SYS]\r\n" + lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
}

// The fixture owns the board; the reference stays good until cleanup() or another call of
// makeBoard().
Tfrmmain& TestCountdown::makeBoard() {
    m_board = openBoard();
    return *m_board;
}

void TestCountdown::open(int mode) {
    BoardProbe::openCountdown(*m_board, mode);
}

void TestCountdown::modeTable_data() {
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

void TestCountdown::modeTable() {
    QFETCH(int, mode);
    QFETCH(QString, letter);
    QFETCH(QString, number);
    QFETCH(bool, t1Visible);
    QFETCH(bool, t2Visible);
    // Two different lengths, so the number shown tells which setting was used: 7 for either side's
    // time-out, 9 for a rest.
    writeConfig({QStringLiteral("PauseSeconds=7"), QStringLiteral("RestSeconds=9")});
    Tfrmmain& board = makeBoard();
    // A child widget counts as visible only when its parents are shown too. Without this the
    // isVisible() checks on the markers would be false in every mode.
    board.show();

    open(mode);
    // Checked first, because window() dereferences this pointer.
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
    QTRY_COMPARE(QApplication::activeWindow(), &w);
}

void TestCountdown::unknownModeChangesNothing() {
    writeConfig({QStringLiteral("RestSeconds=9")});
    Tfrmmain& board = makeBoard();
    // Creates the window and leaves R and 9 in it. The unknown modes below must show these same
    // values again, with no timer running.
    open(3);
    QTest::mouseClick(parts::timer(window()), Qt::LeftButton);
    QVERIFY(window().isHidden());

    for (int mode : {0, 4, -1}) {
        open(mode);
        QVERIFY(window().isVisible());
        QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("R"));
        QCOMPARE(parts::timer(window())->text(), QStringLiteral("9"));
        QVERIFY(!parts::Timer1(window())->isActive());
        // The board is not shown in this test, so isHidden() is the right question: it tells
        // whether the marker itself was hidden, whatever its parent's state.
        QVERIFY(!parts::T1(board)->isHidden());
        QVERIFY(!parts::T2(board)->isHidden());
        // Each mode has to start from a hidden window, since a request that meets a visible one
        // keeps what is there.
        window().hide();
    }
}

void TestCountdown::createdWithSettings_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("fontColor");
    QTest::addColumn<double>("numberSize");
    QTest::addColumn<double>("letterSize");
    QTest::addColumn<QString>("number");
    QTest::newRow("no keys: white, black, 80 and 80, a minute")
        << QStringList{} << QRgb(0xFFFFFFFF) << QRgb(0xFF000000) << 80.0 << 80.0 << "60";
    // Colours are stored as signed 32-bit numbers: -16777216 is 0xFF000000, opaque black, and -256
    // is 0xFFFFFF00, opaque yellow. Size_Timer sets the number's size and Size_Score the letter's.
    QTest::newRow("keys set: letter shares the number's colour")
        << QStringList{QStringLiteral("Color=-16777216"), QStringLiteral("Color_Font=-256"),
                       QStringLiteral("Size_Timer=150"), QStringLiteral("Size_Score=40"),
                       QStringLiteral("PauseSeconds=2")}
        << QRgb(0xFF000000) << QRgb(0xFFFFFF00) << 150.0 << 40.0 << "2";
}

void TestCountdown::createdWithSettings() {
    QFETCH(QStringList, lines);
    QFETCH(QRgb, background);
    QFETCH(QRgb, fontColor);
    QFETCH(double, numberSize);
    QFETCH(double, letterSize);
    QFETCH(QString, number);
    // The row without keys writes nothing, so the window has to fall back on its built-in values.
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

// Separates settings read at each count from those taken when the window is created. The seconds
// change from 5 to 2 and from 6 to 3 at the next opening, while colours and font sizes stay as the
// existing window got them.
void TestCountdown::settingsAfterCreation() {
    writeConfig({QStringLiteral("PauseSeconds=5"), QStringLiteral("RestSeconds=6")});
    Tfrmmain& board = makeBoard();
    open(1);
    // Ends the first count; if it were still running, the later open(1) would keep it and not show
    // the new length.
    QTest::mouseClick(parts::timer(window()), Qt::LeftButton);

    // The settings dialog's OK writes them and the board applies them.
    Tfrm_set* dialog = BoardProbe::settingsDialog(board);
    // Finds a dialog control by its configuration key. The cast gives null if the control has
    // another type, so the key must belong to a number box here and to a colour box in colorBox.
    auto box = [&](const char* key) {
        return qobject_cast<NumberBox*>(dialog->control(QLatin1String(key)));
    };
    auto colorBox = [&](const char* key) {
        return qobject_cast<NamedColorComboBox*>(dialog->control(QLatin1String(key)));
    };
    box("PauseSeconds")->setValue(2);
    box("RestSeconds")->setValue(3);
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
    // The file had no colours or sizes when the window was made, so these are the defaults: white,
    // black and 80, not the values just saved.
    QCOMPARE(window().palette().color(QPalette::Window).rgba(), QRgb(0xFFFFFFFF));
    QCOMPARE(parts::timer(window())->fontColor(), QRgb(0xFF000000));
    QCOMPARE(parts::lbl_rest(window())->fontColor(), QRgb(0xFF000000));
    QCOMPARE(parts::timer(window())->fontSize(), 80.0);
    QCOMPARE(parts::lbl_rest(window())->fontSize(), 80.0);
}

// A stallAtMs of -1 means no stall. The value 900 blocks the event loop from about 900 to 1300 ms,
// across the first tick's deadline at 1000 ms but well before the second at 2000 ms.
void TestCountdown::countEndsOnTime_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("stallAtMs");
    QTest::newRow("2 s: 2, then 1, hidden at 2 s") << 2 << -1;
    QTest::newRow("3 s with the first tick 400 ms late still ends at 3 s") << 3 << 900;
}

void TestCountdown::countEndsOnTime() {
    QFETCH(int, seconds);
    QFETCH(int, stallAtMs);
    // Lateness allowed on a shared, loaded machine; a count that drifts by a
    // stalled tick is 400 ms late.
    constexpr qint64 Slack = 250;
    writeConfig({QStringLiteral("PauseSeconds=%1").arg(seconds)});
    Tfrmmain& board = makeBoard();
    board.show();

    QElapsedTimer clock;
    // Started before the count, so a tick's time on this clock cannot be shorter than its time
    // since the show, and the lower bound below stays fair.
    clock.start();
    open(1);
    QCOMPARE(parts::timer(window())->text(), QString::number(seconds));
    QList<Tick> ticks;
    // Connected after the window has set itself up. Qt calls slots in the order they were
    // connected, so this one sees the number and visibility the window left behind for that tick.
    connect(parts::Timer1(window()), &QTimer::timeout, this, [&] {
        ticks.append({clock.elapsed(), parts::timer(window())->text(), window().isVisible()});
    });
    // Sleeping in the GUI thread keeps the event loop from delivering the timer, as a busy program
    // would.
    if (stallAtMs >= 0) {
        // Busy elsewhere just before the first tick is due.
        QTimer::singleShot(stallAtMs, this, [] { QThread::msleep(400); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(window().isHidden(), seconds * 1000 + 2000);

    // One tick per second, the ending one included. Checked before the loop, which takes
    // ticks.at(k - 1) for every k up to seconds.
    QCOMPARE(ticks.size(), seconds);
    for (int k = 1; k <= seconds; ++k) {
        const Tick& tick = ticks.at(k - 1);
        const bool last = k == seconds;
        // For a count of 3 the ticks find the window visible, visible and hidden, with the numbers
        // 2, 1 and 1.
        QCOMPARE(tick.visible, !last);
        // The number is not redrawn at the end: 1 stays.
        QCOMPARE(tick.number, QString::number(last ? 1 : seconds - k));
        // Allows 5 ms of earliness, since a timer may fire slightly before its deadline.
        QVERIFY2(tick.at >= k * 1000 - 5, qPrintable(QString::number(tick.at)));
        // Only the stalled first tick is let off the upper limit. The ones after it must be back
        // on schedule: with a slack of 250 ms, tick 2 by 2250 ms and tick 3 by 3250 ms.
        if (k > 1 || stallAtMs < 0) {
            QVERIFY2(tick.at <= k * 1000 + Slack, qPrintable(QString::number(tick.at)));
        }
    }
    QVERIFY(!parts::Timer1(window())->isActive());
    // The board takes the keyboard back without a click.
    QTRY_COMPARE(QApplication::activeWindow(), &board);
}

// The expected delay is (ticksDone + 1) * 1000 - elapsed, but not below 0. After one tick handled
// at 1030 ms that is 2000 - 1030 = 970; at 2300 ms it would be -300, so 0.
void TestCountdown::nextTickDelay_data() {
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("ticksDone");
    QTest::addColumn<qint64>("delay");
    // The casts are needed because QtTest checks each value's type against its column, and a plain
    // literal would be an int.
    QTest::newRow("first tick one second after the show") << qint64(0) << qint64(0) << qint64(1000);
    QTest::newRow("a tick handled 30 ms late: next in 970 ms")
        << qint64(1030) << qint64(1) << qint64(970);
    QTest::newRow("a tick handled early: next waits the difference")
        << qint64(995) << qint64(1) << qint64(1005);
    QTest::newRow("handled after the next deadline: next at once")
        << qint64(2300) << qint64(1) << qint64(0);
    // The next deadline is 3,000,001 * 1000 ms, past the 2,147,483,647 that a 32-bit int can hold,
    // so the arithmetic has to be done in 64 bits.
    QTest::newRow("deadlines past 2^31 ms do not overflow")
        << qint64(3'000'000'000) << qint64(3'000'000) << qint64(1000);
}

void TestCountdown::nextTickDelay() {
    QFETCH(qint64, elapsed);
    QFETCH(qint64, ticksDone);
    QFETCH(qint64, delay);
    QCOMPARE(countdown::nextTickDelay(elapsed, ticksDone), delay);
}

void TestCountdown::noDriftOverLongCount() {
    // 200 ticks, each delivered 20 ms after it was asked for and handled for
    // 15 ms more: the last still falls 20 ms after 200 s, not 7 s later.
    qint64 now = 0;
    qint64 ticks = 0;
    // Simulated time, so no real waiting. The first tick is due at 1000, arrives at 1020 and is
    // handled by 1035; the next delay is 2000 - 1035 = 965, which puts the second tick at 2000
    // again.
    qint64 due = now + countdown::nextTickDelay(now, ticks);
    while (ticks < 200) {
        now = due + 20;
        ++ticks;
        // Leaves before the handling time is added, so now is the moment the last tick arrived.
        if (ticks == 200) {
            break;
        }
        now += 15;
        due = now + countdown::nextTickDelay(now, ticks);
    }
    // With a fixed delay of 1000 after each tick, the 199 earlier ticks would each add 20 + 15 ms,
    // 6965 ms in all.
    QCOMPARE(now, qint64(200'000 + 20));
}

void TestCountdown::nonPositiveStartEndsAtFirstTick_data() {
    QTest::addColumn<int>("start");
    QTest::newRow("0 shows 0 for a second") << 0;
    QTest::newRow("negative shows itself for a second") << -5;
    // Taking one from this value would overflow, so the window must end the count without counting
    // down below it.
    QTest::newRow("lowest integer does not wrap") << std::numeric_limits<int>::min();
}

void TestCountdown::nonPositiveStartEndsAtFirstTick() {
    QFETCH(int, start);
    writeConfig({QStringLiteral("PauseSeconds=%1").arg(start)});
    makeBoard();
    QElapsedTimer clock;
    clock.start();
    open(1);
    QCOMPARE(parts::timer(window())->text(), QString::number(start));
    QTRY_VERIFY_WITH_TIMEOUT(window().isHidden(), 3000);
    // The window stays up for its full first second even with nothing to count; 5 ms of timer
    // earliness is allowed.
    QVERIFY(clock.elapsed() >= 995);
    // The starting number is still there after the end, so the ending tick did not redraw it as
    // one less.
    QCOMPARE(parts::timer(window())->text(), QString::number(start));
    QVERIFY(!parts::Timer1(window())->isActive());
}

void TestCountdown::closingEndsTheCount() {
    writeConfig({QStringLiteral("PauseSeconds=1")});
    Tfrmmain& board = makeBoard();
    board.show();
    open(1);
    // Makes sure a count is really running, or the inactive timer after close() would prove
    // nothing.
    QVERIFY(parts::Timer1(window())->isActive());
    // Closed by the window system rather than by its count: no tick may
    // come later and take the keyboard from whatever window is active then.
    window().close();
    QVERIFY(window().isHidden());
    QVERIFY(!parts::Timer1(window())->isActive());
}

void TestCountdown::clickEndsEarlyAndNextCountStartsAfresh() {
    writeConfig({QStringLiteral("PauseSeconds=5"), QStringLiteral("RestSeconds=4")});
    Tfrmmain& board = makeBoard();
    board.show();
    open(1);
    // Well short of the first tick at 1000 ms, so the number must still be 5 after the click.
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
    // The ended count's tick would have come about 400 ms into this wait, while the new count's
    // own is due after 1000 ms. A 4 still showing at 700 ms means the old schedule is gone.
    QTest::qWait(700);
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(parts::timer(window())->text(), QStringLiteral("3"), 1000);
}

void TestCountdown::requestWhileVisibleKeepsCount() {
    writeConfig({QStringLiteral("PauseSeconds=5"), QStringLiteral("RestSeconds=9")});
    Tfrmmain& board = makeBoard();
    board.show();
    open(1);
    // Waits for 4 so that the kept count can be told from a restarted one, which would show 5, and
    // from a rest, which would show 9.
    QTRY_COMPARE_WITH_TIMEOUT(parts::timer(window())->text(), QStringLiteral("4"), 2000);
    board.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &board);

    const QByteArray before = m_home->bytes();
    // The marker's click is recorded in the store and in the file even though a count is running.
    // It starts no new time-out, so T2 itself stays visible.
    QTest::mouseClick(parts::T2(board), Qt::LeftButton);
    QCOMPARE(BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause2"), false), true);
    QVERIFY(m_home->bytes() != before);
    // A rest asked for now is ignored as well: letter, number and timer stay those of the
    // time-out. The request just brings the countdown window back to the front.
    open(3);
    QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("T"));
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("4"));
    QCOMPARE(window().remaining(), 4);
    QVERIFY(parts::Timer1(window())->isActive());
    QVERIFY(parts::T2(board)->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window());
}

void TestCountdown::markerRefusedWhileLocked_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("game decided at 11-9")
        << QStringList{QStringLiteral("Score1=11"), QStringLiteral("Score2=9")};
    // Game 3 is current and side A has won the first two, 11-4 and 11-6, so the match is over
    // although the current game has no points.
    QTest::newRow("best of 3 won 2-0")
        << QStringList{QStringLiteral("mode=0"),          QStringLiteral("cur_Game=3"),
                       QStringLiteral("Score_Game1A=11"), QStringLiteral("Score_Game1B=4"),
                       QStringLiteral("Score_Game2A=11"), QStringLiteral("Score_Game2B=6")};
}

void TestCountdown::markerRefusedWhileLocked() {
    QFETCH(QStringList, lines);
    writeConfig(lines);
    // Taken before the board is made, so the comparison also covers anything written while it
    // opens.
    const QByteArray before = m_home->bytes();
    Tfrmmain& board = makeBoard();
    // Confirms that the row really leads to a locked board; otherwise the refusals below would be
    // tested in the wrong state.
    QVERIFY(board.IsScoringLocked());
    QTest::mouseClick(parts::T1(board), Qt::LeftButton);
    QTest::mouseClick(parts::T2(board), Qt::LeftButton);
    QCOMPARE(m_home->bytes(), before);
    // The window is created at the first countdown, so a null pointer shows that neither click got
    // that far.
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(!BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause1"), false));
    QVERIFY(!BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause2"), false));
    QVERIFY(!BoardProbe::match(board).timeOutTaken(match::Side::A));
    QVERIFY(!BoardProbe::match(board).timeOutTaken(match::Side::B));
}

void TestCountdown::markerWritesBeforeShowing_data() {
    QTest::addColumn<bool>("sideA");
    QTest::addColumn<QByteArray>("file");
    // The whole file is compared, byte for byte: the section, the one key and a blank line at the
    // end. No other key may be written along with it.
    QTest::newRow("T1 writes Pause1 and counts side A's time-out")
        << true << QByteArray("[SYS]\r\nPause1=1\r\n\r\n");
    QTest::newRow("T2 writes Pause2 and counts side B's time-out")
        << false << QByteArray("[SYS]\r\nPause2=1\r\n\r\n");
}

void TestCountdown::markerWritesBeforeShowing() {
    QFETCH(bool, sideA);
    QFETCH(QByteArray, file);
    Tfrmmain& board = makeBoard();
    board.show();
    ShowWatcher watcher(configPath());
    // Must be in place before the click, because the window is shown while the click is being
    // handled.
    qApp->installEventFilter(&watcher);
    sideA ? QTest::mouseClick(parts::T1(board), Qt::LeftButton)
          : QTest::mouseClick(parts::T2(board), Qt::LeftButton);
    qApp->removeEventFilter(&watcher);

    QCOMPARE(watcher.shows, 1);
    // The time-out was already on disk when the window appeared, so a program that stopped during
    // the countdown would still find it recorded.
    QCOMPARE(watcher.fileAtShow, file);
    QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("T"));
    // No PauseSeconds in the file, so the length is the default of 60.
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("60"));
    QCOMPARE(parts::T1(board)->isVisible(), !sideA);
    QCOMPARE(parts::T2(board)->isVisible(), sideA);
    QCOMPARE(BoardProbe::match(board).timeOutTaken(match::Side::A), sideA);
    QCOMPARE(BoardProbe::match(board).timeOutTaken(match::Side::B), !sideA);
    // Taken for good: applying the settings keeps the marker hidden.
    window().timerClick();
    // Applying the settings sets the markers again from the match state, where the time-out is
    // recorded as taken.
    BoardProbe::applySettings(board);
    QCOMPARE(parts::T1(board)->isVisible(), !sideA);
    QCOMPARE(parts::T2(board)->isVisible(), sideA);
}

void TestCountdown::failedMarkerSaveOpensNoCountdown_data() {
    QTest::addColumn<bool>("sideA");
    QTest::newRow("T1: box, T1 stays, a second click counts") << true;
    QTest::newRow("T2: box, T2 stays, a second click counts") << false;
}

void TestCountdown::failedMarkerSaveOpensNoCountdown() {
    QFETCH(bool, sideA);
    // A file where the Documents folder belongs: no flush can succeed.
    QVERIFY(QDir(m_home->documents()).removeRecursively());
    // An empty file with the folder's name stands in its way: config.ini can't be created below a
    // path that is not a directory.
    QFile blocker(m_home->documents());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Tfrmmain& board = makeBoard();
    board.show();
    toolkit::TagLabel* marker = sideA ? parts::T1(board) : parts::T2(board);
    const QString key = sideA ? QStringLiteral("Pause1") : QStringLiteral("Pause2");

    // Has to be arranged before the click, since the message box comes up during it.
    const auto seen = answerNextModal(QMessageBox::Ok);
    QTest::mouseClick(marker, Qt::LeftButton);
    // Checked without waiting: the box was opened and answered before mouseClick returned.
    QVERIFY(seen->answered);
    QVERIFY(seen->text.contains(QStringLiteral("config.ini")));
    // The failed save ended the time-out: no countdown, the marker stays.
    QVERIFY(parts::frm_timer(board) == nullptr);
    QVERIFY(marker->isVisible());
    // Memory keeps what was written, for the next save.
    QVERIFY(BoardProbe::store(board).ReadBool(Sys, key, false));

    // Writable again: the second click writes, saves and counts.
    QVERIFY(QFile::remove(m_home->documents()));
    // The blocking file is removed first, as a folder can't be made under a name that is in use.
    QVERIFY(QDir().mkpath(m_home->documents()));
    ShowWatcher watcher(configPath());
    qApp->installEventFilter(&watcher);
    QTest::mouseClick(marker, Qt::LeftButton);
    qApp->removeEventFilter(&watcher);
    QCOMPARE(watcher.shows, 1);
    // The key goes in once, although it was set by both clicks.
    QCOMPARE(watcher.fileAtShow, "[SYS]\r\n" + key.toLatin1() + "=1\r\n\r\n");
    QVERIFY(window().isVisible());
    QCOMPARE(parts::lbl_rest(window())->text(), QStringLiteral("T"));
    QVERIFY(marker->isHidden());
}

// Action_pause1 opens the same countdown as the marker but takes another path: 11-9 locks the
// markers, as markerRefusedWhileLocked shows, and the action still runs.
void TestCountdown::shortcutPathWritesNothing() {
    writeConfig({QStringLiteral("Score1=11"), QStringLiteral("Score2=9"),
                 QStringLiteral("PauseSeconds=3")});
    const QByteArray before = m_home->bytes();
    Tfrmmain& board = makeBoard();
    QVERIFY(parts::Action_pause1(board) != nullptr);
    parts::Action_pause1(board)->trigger();
    QVERIFY(parts::frm_timer(board) != nullptr);
    QVERIFY(window().isVisible());
    QCOMPARE(parts::timer(window())->text(), QStringLiteral("3"));
    // T1 is hidden for this countdown alone. With nothing stored and no time-out counted, nothing
    // keeps it hidden later.
    QVERIFY(parts::T1(board)->isHidden());
    QCOMPARE(m_home->bytes(), before);
    QVERIFY(!BoardProbe::store(board).ReadBool(Sys, QStringLiteral("Pause1"), false));
    // Nothing is recorded: applying the settings brings the marker back.
    QVERIFY(!BoardProbe::match(board).timeOutTaken(match::Side::A));
    // Ends the count through the window's own click handler before the settings are applied.
    window().timerClick();
    BoardProbe::applySettings(board);
    QVERIFY(!parts::T1(board)->isHidden());
}

void TestCountdown::windowAloneCountsWhatItIsHanded() {
    // The window needs no board: a store and an owner.
    writeConfig({QStringLiteral("Size_Timer=33"), QStringLiteral("Size_Score=44")});
    config::IniFile store(configPath());
    // Declared before the window, so the window is destroyed first and takes itself off its
    // parent. In the reverse order the owner would try to delete a child that lives on the stack.
    QWidget owner;
    Tfrm_timer window(store, &owner);
    QCOMPARE(parts::timer(window)->fontSize(), 33.0);
    QCOMPARE(parts::lbl_rest(window)->fontSize(), 44.0);
    QList<int> shown;
    // Collects the side from each timeOutShown signal, in order, so both its value and the number
    // of signals can be checked.
    connect(&window, &Tfrm_timer::timeOutShown, this, [&](int side) { shown << side; });

    // The letter, seconds and side are set first and show() puts them to use: it displays the
    // values, and tells the side through the signal.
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
    // No setNextCount() came before this show, so the last letter and number appear again but no
    // timer starts.
    window.show();
    QCOMPARE(parts::lbl_rest(window)->text(), QStringLiteral("R"));
    QCOMPARE(parts::timer(window)->text(), QStringLiteral("8"));
    QVERIFY(!parts::Timer1(window)->isActive());
    // Still a single entry: neither the rest, handed over with side 0, nor the repeated show sent
    // the signal.
    QCOMPARE(shown, QList<int>{2});
}

QTEST_MAIN(TestCountdown)
#include "tst_countdown.moc"
