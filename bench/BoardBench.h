// What the benchmarks that drive the running board share: why a run stops,
// and giving the board the keyboard.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "support/BoardHome.h"
#include "ui/UntMain/UntMain.h"

namespace bench {

// Says on standard error, under the benchmark's name, why the run stops;
// false, for `return fail(...)`.
inline bool fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what);
    return false;
}

// The board's shortcuts work only once the application counts it active,
// which may come a little after its window system window is.
inline bool makeActive(QWidget& board) {
    board.activateWindow();
    return (QTest::qWaitForWindowActive(&board) &&
            QTest::qWaitFor([&] { return board.isActiveWindow(); })) ||
           fail("the board never became active");
}

// Hides the countdown that took the keyboard and gives the keyboard back to
// the board. The countdown's activation must have come first, or it would
// arrive later and swallow the next keys; one that never comes is no harm.
inline bool hideCountdown(QWidget& countdown, QWidget& board) {
    (void)QTest::qWaitFor([&] { return countdown.isActiveWindow(); }, 1000);
    countdown.hide();
    return makeActive(board);
}

// The board on the current HOME's file, shown and holding the keyboard, or
// nothing when it never got there.
inline std::unique_ptr<Tfrmmain> showBoard() {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.png")));
    std::unique_ptr<Tfrmmain> board = openBoard();
    board->show();
    if (!QTest::qWaitForWindowExposed(board.get()) || !makeActive(*board))
        return nullptr;
    QCoreApplication::processEvents();
    return board;
}

}  // namespace bench
