// Start-up to first paint of the real board: the program's own run
// (runScoreboard) with a probe that notes the time at entry and ends the run
// once the full-screen board has been painted for the first time.
#include <QApplication>
#include <memory>

#include "BenchClock.h"
#include "FirstPaint.h"
#include "app/Program.h"
#include "ui/UntMain/UntMain.h"

int main(int argc, char* argv[]) {
    const std::int64_t entryNs = bench::nowNs();
    QApplication app(argc, argv);
    std::unique_ptr<bench::FirstPaintProbe> probe;
    return runScoreboard(app, [&](Tfrmmain& board) {
        probe = std::make_unique<bench::FirstPaintProbe>(&board, entryNs);
    });
}
