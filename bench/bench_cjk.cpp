// The floor for start-up: a bare full-screen Qt window that paints the
// board's Chinese texts, from entry to its first completed paint, timed
// exactly as the board is.
#include <QApplication>

#include "BenchClock.h"
#include "CjkWindow.h"
#include "FirstPaint.h"

int main(int argc, char* argv[]) {
    const std::int64_t entryNs = bench::nowNs();
    QApplication app(argc, argv);
    bench::CjkTextsWindow window;
    bench::FirstPaintProbe probe(&window, entryNs);
    bench::showAsTheBoard(window);
    return app.exec();
}
