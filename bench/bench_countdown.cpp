// Key to countdown on screen: from the key that opens the countdown to the
// first completed paint of its number, at the first opening (the window is
// made then) and at later ones.
//   bench_countdown pause|rest [later openings]
// "pause" presses Ctrl+Alt+Z (side A's time-out countdown); "rest" wins a
// game of the best of seven 11-0 with Ctrl+A, untimed, then presses Ctrl+J (next game: the save,
// then the rest countdown). After each opening the countdown is hidden and
// the board made active again, untimed. Prints "countdown_first: X ms" once
// and "countdown_later: X ms" per later opening.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "BenchClock.h"
#include "BoardBench.h"
#include "KeyToScreen.h"
#include "config/IniFile.h"
#include "support/BoardProbe.h"
#include "ui/UntMain/UntMain.h"

namespace {

using bench::fail;
using bench::makeActive;

// The countdown's number, once the countdown window exists.
bool isCountdownNumber(QWidget* widget) {
    return widget->objectName() == QLatin1String("timer") &&
           widget->window()->objectName() == QLatin1String("frm_timer");
}

// One opening, timed; the countdown is then hidden and the board active.
bool openOnce(Tfrmmain& board, bool rest, std::int64_t* ns) {
    if (rest) {
        // Side A wins every game; three won leave the best of seven open,
        // so next game always has a rest to show.
        if (BoardProbe::match(board).isMatchDecided() || BoardProbe::match(board).cur_Game() > 3) {
            BoardProbe::resetMatch(board);
        }
        for (int p = 0; p < 11; ++p) {
            QTest::keyClick(&board, Qt::Key_A, Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        if (!board.IsScoringLocked()) {
            return fail("Ctrl+A did not win the game");
        }
    }
    const Qt::Key key = rest ? Qt::Key_J : Qt::Key_Z;
    const Qt::KeyboardModifiers modifiers =
        rest ? Qt::ControlModifier : Qt::ControlModifier | Qt::AltModifier;
    *ns = bench::timeToPaintOf(isCountdownNumber, [&] { QTest::keyPress(&board, key, modifiers); });
    QTest::keyRelease(&board, key, modifiers);
    if (*ns < 0) {
        return fail("the key did not bring the countdown on screen");
    }
    auto* countdown = board.findChild<QWidget*>(QStringLiteral("frm_timer"));
    if (countdown == nullptr || !countdown->isVisible()) {
        return fail("no countdown window showing");
    }
    return bench::hideCountdown(*countdown, board);
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool rest = argc > 1 && std::strcmp(argv[1], "rest") == 0;
    const int later = argc > 2 ? QByteArray(argv[2]).toInt() : 50;

    QApplication app(argc, argv);
    const std::unique_ptr<Tfrmmain> shown = bench::showBoard();
    if (!shown) {
        return 1;
    }
    Tfrmmain& board = *shown;

    std::int64_t ns = 0;
    if (!openOnce(board, rest, &ns)) {
        return 1;
    }
    bench::printFigure("countdown_first", bench::toMs(ns), "ms");
    for (int i = 0; i < later; ++i) {
        if (!openOnce(board, rest, &ns)) {
            return 1;
        }
        bench::printFigure("countdown_later", bench::toMs(ns), "ms");
    }
    return 0;
}
