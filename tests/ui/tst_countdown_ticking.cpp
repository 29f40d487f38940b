// The countdown's ticks: counts that end on time and without drift, even
// past a stalled event loop, and starts at or below zero.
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

namespace {

// One tick as seen right after the window handled it.
struct Tick {
    qint64 at;
    QString number;
    bool visible;
};

}  // namespace

class TestCountdownTicking : public QObject, private CountdownFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void countEndsOnTime_data();
    void countEndsOnTime();
    void nextTickDelay_data();
    void nextTickDelay();
    void noDriftOverLongCount();
    void nonPositiveStartEndsAtFirstTick_data();
    void nonPositiveStartEndsAtFirstTick();
};

void TestCountdownTicking::countEndsOnTime_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("stallAtMs");
    QTest::newRow("2 s: 2, then 1, hidden at 2 s") << 2 << -1;
    QTest::newRow("3 s with the first tick 400 ms late still ends at 3 s") << 3 << 900;
}

void TestCountdownTicking::countEndsOnTime() {
    QFETCH(int, seconds);
    QFETCH(int, stallAtMs);
    // Lateness allowed on a shared, loaded machine; a count that drifts by a
    // stalled tick is 400 ms late.
    constexpr qint64 Slack = 250;
    writeConfig({QStringLiteral("PauseSeconds=%1").arg(seconds)});
    Tfrmmain& board = makeBoard();
    board.show();

    QElapsedTimer clock;
    clock.start();
    open(1);
    QCOMPARE(parts::timer(window())->text(), QString::number(seconds));
    QList<Tick> ticks;
    connect(parts::Timer1(window()), &QTimer::timeout, this, [&] {
        ticks.append({clock.elapsed(), parts::timer(window())->text(), window().isVisible()});
    });
    if (stallAtMs >= 0) {
        // Busy elsewhere just before the first tick is due.
        QTimer::singleShot(stallAtMs, this, [] { QThread::msleep(400); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(window().isHidden(), seconds * 1000 + 2000);

    QCOMPARE(ticks.size(), seconds);
    for (int k = 1; k <= seconds; ++k) {
        const Tick& tick = ticks.at(k - 1);
        const bool last = k == seconds;
        QCOMPARE(tick.visible, !last);
        // The number is not redrawn at the end: 1 stays.
        QCOMPARE(tick.number, QString::number(last ? 1 : seconds - k));
        QVERIFY2(tick.at >= k * 1000 - 5, qPrintable(QString::number(tick.at)));
        if (k > 1 || stallAtMs < 0) {
            QVERIFY2(tick.at <= k * 1000 + Slack, qPrintable(QString::number(tick.at)));
        }
    }
    QVERIFY(!parts::Timer1(window())->isActive());
    // The board takes the keyboard back without a click.
    QTRY_COMPARE(QApplication::activeWindow(), &board);
}

void TestCountdownTicking::nextTickDelay_data() {
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("ticksDone");
    QTest::addColumn<qint64>("delay");
    QTest::newRow("first tick one second after the show") << qint64(0) << qint64(0) << qint64(1000);
    QTest::newRow("a tick handled 30 ms late: next in 970 ms")
        << qint64(1030) << qint64(1) << qint64(970);
    QTest::newRow("a tick handled early: next waits the difference")
        << qint64(995) << qint64(1) << qint64(1005);
    QTest::newRow("handled after the next deadline: next at once")
        << qint64(2300) << qint64(1) << qint64(0);
    QTest::newRow("deadlines past 2^31 ms do not overflow")
        << qint64(3'000'000'000) << qint64(3'000'000) << qint64(1000);
}

void TestCountdownTicking::nextTickDelay() {
    QFETCH(qint64, elapsed);
    QFETCH(qint64, ticksDone);
    QFETCH(qint64, delay);
    QCOMPARE(countdown::nextTickDelay(elapsed, ticksDone), delay);
}

void TestCountdownTicking::noDriftOverLongCount() {
    // 200 ticks, each delivered 20 ms after it was asked for and handled for
    // 15 ms more: the last still falls 20 ms after 200 s, not 7 s later.
    qint64 now = 0;
    qint64 ticks = 0;
    qint64 due = now + countdown::nextTickDelay(now, ticks);
    while (ticks < 200) {
        now = due + 20;
        ++ticks;
        if (ticks == 200) {
            break;
        }
        now += 15;
        due = now + countdown::nextTickDelay(now, ticks);
    }
    QCOMPARE(now, qint64(200'000 + 20));
}

void TestCountdownTicking::nonPositiveStartEndsAtFirstTick_data() {
    QTest::addColumn<int>("start");
    QTest::newRow("0 shows 0 for a second") << 0;
    QTest::newRow("negative shows itself for a second") << -5;
    QTest::newRow("lowest integer does not wrap") << std::numeric_limits<int>::min();
}

void TestCountdownTicking::nonPositiveStartEndsAtFirstTick() {
    QFETCH(int, start);
    writeConfig({QStringLiteral("PauseSeconds=%1").arg(start)});
    makeBoard();
    QElapsedTimer clock;
    clock.start();
    open(1);
    QCOMPARE(parts::timer(window())->text(), QString::number(start));
    QTRY_VERIFY_WITH_TIMEOUT(window().isHidden(), 3000);
    QVERIFY(clock.elapsed() >= 995);
    QCOMPARE(parts::timer(window())->text(), QString::number(start));
    QVERIFY(!parts::Timer1(window())->isActive());
}

QTEST_MAIN(TestCountdownTicking)
#include "tst_countdown_ticking.moc"
