// The baseline for key to screen: N presses of Ctrl+A on a bare full-screen
// window, each raising its number, timed from the key press to the
// completed repaint.
//   bench_bare_keys [points]
#include <QApplication>
#include <QTest>
#include <cstdio>

#include "BareWindow.h"
#include "BenchClock.h"
#include "KeyToScreen.h"
#include "PeakMemory.h"

namespace {

int runKeys(bench::NumberWindow& window, int points) {
    window.showFullScreen();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "bench_bare: the window never became active\n");
        return 1;
    }
    for (int i = 0; i < 200; ++i) {
        bench::keyToRepaint(&window, &window, Qt::Key_A, Qt::ControlModifier);
    }
    QList<std::int64_t> samples;
    samples.reserve(points);
    for (int i = 0; i < points; ++i) {
        const std::int64_t ns =
            bench::keyToRepaint(&window, &window, Qt::Key_A, Qt::ControlModifier);
        if (ns < 0) {
            std::fprintf(stderr, "bench_bare: no repaint after key %d\n", i);
            return 1;
        }
        samples.append(ns);
    }
    const bench::Spread spread = bench::spreadOf(samples);
    bench::printFigure("key_to_screen_median", spread.median, "ms");
    bench::printFigure("key_to_screen_p99", spread.p99, "ms");
    bench::printPeakMemory("peak_rss_after_keys");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bench::NumberWindow window;
    return runKeys(window, argc > 1 ? QByteArray(argv[1]).toInt() : 10000);
}
