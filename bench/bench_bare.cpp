// The baseline for start-up: a bare full-screen Qt window that paints one
// number, from entry to its first completed paint, timed exactly as the
// board is.
#include <QApplication>

#include "BareWindow.h"
#include "BenchClock.h"
#include "FirstPaint.h"

int main(int argc, char* argv[]) {
    const std::int64_t entryNs = bench::nowNs();
    QApplication app(argc, argv);
    bench::NumberWindow window;
    bench::FirstPaintProbe probe(&window, entryNs);
    bench::showAsTheBoard(window);
    return app.exec();
}
