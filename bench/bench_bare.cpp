// The baseline for start-up: a bare full-screen Qt window that paints one
// number, from entry to its first completed paint, timed exactly as the
// board is.
#include <QApplication>
#include <QScreen>

#include "BareWindow.h"
#include "BenchClock.h"
#include "FirstPaint.h"

int main(int argc, char* argv[]) {
    const std::int64_t entryNs = bench::nowNs();
    QApplication app(argc, argv);
    bench::NumberWindow window;
    bench::FirstPaintProbe probe(&window, entryNs);
    // The screen's geometry, as the board takes it: without a window manager
    // the full-screen state alone leaves Qt's default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.showFullScreen();
    return app.exec();
}
