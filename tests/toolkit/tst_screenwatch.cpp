// The screen watch tells once per burst of screen changes, and only after
// the burst has been quiet: a watch that told at a fixed delay after the
// first change would move the board while the screens are still changing.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <thread>

#include "ui/toolkit/windows/ScreenWatch.h"

using toolkit::ScreenWatch;

class TestScreenWatch : public QObject {
    Q_OBJECT
private slots:
    void settlesOnceAfterTheBurstIsQuiet_data();
    void settlesOnceAfterTheBurstIsQuiet();
};

void TestScreenWatch::settlesOnceAfterTheBurstIsQuiet_data() {
    QTest::addColumn<int>("signal");  // 0: a screen's geometry, 1: the primary screen
    QTest::newRow("geometry changes") << 0;
    QTest::newRow("primary changes") << 1;
}

void TestScreenWatch::settlesOnceAfterTheBurstIsQuiet() {
    QFETCH(int, signal);
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    ScreenWatch watch(nullptr);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> settledAt;
    connect(&watch, &ScreenWatch::settled, this, [&] { settledAt.append(clock.elapsed()); });

    // A burst as the X server sends one: a change every 40 ms for 400 ms,
    // longer than any wait the watch may take. The event loop does not run
    // meanwhile, so a busy machine cannot open a quiet gap inside the burst.
    qint64 lastChange = 0;
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        if (signal == 0)
            emit screen->geometryChanged(screen->geometry());
        else
            emit qGuiApp->primaryScreenChanged(screen);
        lastChange = clock.elapsed();
    }

    // Told within a second of the last change, and not before a quiet
    // moment: a throttle would tell at once, its delay long run out.
    QTRY_COMPARE_WITH_TIMEOUT(settledAt.size(), 1, 1000);
    const qint64 quiet = settledAt.first() - lastChange;
    QVERIFY2(quiet >= 100,
             qPrintable(QStringLiteral("told %1 ms after the last change").arg(quiet)));
    // Once for the whole burst.
    QTest::qWait(500);
    QCOMPARE(settledAt.size(), 1);
}

QTEST_MAIN(TestScreenWatch)
#include "tst_screenwatch.moc"
