// Start-up to first paint of the real board: the program's entry (as in
// app/main.cpp, step for step) with a probe that notes the time at entry and
// ends the run once the full-screen board has been painted for the first
// time.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "BenchClock.h"
#include "FirstPaint.h"
#include "config/IniFile.h"
#include "ui/UntMain/UntMain.h"

int main(int argc, char* argv[]) {
    const std::int64_t entryNs = bench::nowNs();
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.png")));
    try {
        Tfrmmain board;
        bench::FirstPaintProbe probe(&board, entryNs);
        board.show();
        return app.exec();
    } catch (const config::ConfigReadError& error) {
        QMessageBox::critical(
            nullptr, QString(),
            QStringLiteral("Cannot open file \"%1\". %2").arg(error.path, error.reason));
        return 1;
    }
}
