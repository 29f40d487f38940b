// The running board: key to screen, next game, reset, the match-state flush
// and the board's peak resident memory.
//   bench_board [points] [games] [resets] [flushes]
// Keys go through Qt's real key path to the board window, where the board's
// shortcut dispatcher runs the command; each figure ends when the points
// label concerned has been repainted.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTest>
#include <cstdio>

#include "BenchClock.h"
#include "BoardBench.h"
#include "KeyToScreen.h"
#include "PeakMemory.h"
#include "config/IniFile.h"
#include "config/MatchRecord.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

namespace {

using bench::fail;
using bench::makeActive;

int argOr(int argc, char* argv[], int index, int fallback) {
    return argc > index ? QByteArray(argv[index]).toInt() : fallback;
}

void printSpread(const char* name, const QList<std::int64_t>& samples) {
    const bench::Spread spread = bench::spreadOf(samples);
    bench::printFigure(QByteArray(name).append("_median").constData(), spread.median, "ms");
    bench::printFigure(QByteArray(name).append("_p99").constData(), spread.p99, "ms");
}

// Ctrl+A again and again; a decided game is taken back to 0-0 with
// Ctrl+Shift+A (untimed), so no countdown or box ever takes the keyboard.
bool keyToScreen(Tfrmmain& board, int points, QList<std::int64_t>* samples) {
    for (int i = 0; i < points; ++i) {
        const int before = BoardProbe::match(board).S_A();
        const std::int64_t ns =
            bench::keyToRepaint(&board, parts::s1(board), Qt::Key_A, Qt::ControlModifier);
        if (ns < 0 || BoardProbe::match(board).S_A() != before + 1) {
            return fail("Ctrl+A did not add a point and repaint s1");
        }
        if (samples != nullptr) {
            samples->append(ns);
        }
        if (board.IsScoringLocked()) {
            while (BoardProbe::match(board).S_A() > 0) {
                bench::keyToRepaint(&board, parts::s1(board), Qt::Key_A,
                                    Qt::ControlModifier | Qt::ShiftModifier);
            }
            if (board.IsScoringLocked()) {
                return fail("scoring stayed locked at 0-0");
            }
        }
    }
    return true;
}

// Next game by Ctrl+J after a game won 11-0, alternating winners; timed until
// the winner's points label shows 0. A finished match is reset (untimed).
bool nextGame(Tfrmmain& board, int games, QList<std::int64_t>& samples) {
    for (int i = 0; i < games; ++i) {
        if (BoardProbe::match(board).isMatchDecided()) {
            BoardProbe::resetMatch(board);
        }
        QAction* winner = i % 2 == 0 ? parts::Act_A_inc(board) : parts::Act_B_inc(board);
        for (int p = 0; p < 11; ++p) {
            winner->trigger();
        }
        QCoreApplication::processEvents();
        const int game = BoardProbe::match(board).cur_Game();
        const std::int64_t ns =
            bench::keyToRepaint(&board, i % 2 == 0 ? parts::s1(board) : parts::s2(board), Qt::Key_J,
                                Qt::ControlModifier);
        if (ns < 0 || BoardProbe::match(board).cur_Game() != game + 1) {
            return fail("Ctrl+J did not start the next game");
        }
        samples.append(ns);
        // The rest countdown took the keyboard; give it back to the board.
        if (parts::frm_timer(board) != nullptr && parts::frm_timer(board)->isVisible() &&
            !bench::hideCountdown(*parts::frm_timer(board), board)) {
            return false;
        }
    }
    return true;
}

// ResetMatch called directly, as the confirmation's OK does; timed until s1
// shows 0 again.
bool reset(Tfrmmain& board, int resets, QList<std::int64_t>& samples) {
    for (int i = 0; i < resets; ++i) {
        for (int p = 0; p < 3; ++p) {
            parts::Act_A_inc(board)->trigger();
        }
        QCoreApplication::processEvents();
        const std::int64_t ns =
            bench::timeToRepaint(parts::s1(board), [&] { BoardProbe::resetMatch(board); });
        if (ns < 0 || BoardProbe::match(board).S_A() != 0) {
            return fail("ResetMatch did not repaint s1");
        }
        samples.append(ns);
    }
    return true;
}

// The save next game makes, timed alone: the board's match record writes
// the seventeen values of the game in play and the scores, then flushes with
// the atomic replace. The record works on a store of the board's file, so
// the bytes are the board's; no command saves without changing the match.
bool flush(const Tfrmmain& board, int flushes, QList<std::int64_t>& samples) {
    config::IniFile store(config::defaultConfigPath());
    config::MatchRecord record(store);
    for (int i = 0; i < flushes; ++i) {
        const std::int64_t start = bench::nowNs();
        const bool saved = record.save(BoardProbe::match(board)).ok();
        samples.append(bench::nowNs() - start);
        if (!saved) {
            return fail("the match state could not be flushed");
        }
    }
    return true;
}

// The baseline for the flush: the same bytes through a bare QSaveFile.
bool bareSave(const QString& path, int saves, QList<std::int64_t>& samples) {
    QFile source(config::defaultConfigPath());
    if (!source.open(QIODevice::ReadOnly)) {
        return fail("no configuration file to copy");
    }
    const QByteArray bytes = source.readAll();
    for (int i = 0; i < saves; ++i) {
        const std::int64_t start = bench::nowNs();
        QSaveFile file(path);
        const bool ok =
            file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        samples.append(bench::nowNs() - start);
        if (!ok) {
            return fail("the bare save failed");
        }
    }
    QFile::remove(path);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int points = argOr(argc, argv, 1, 10000);
    const int games = argOr(argc, argv, 2, 200);
    const int resets = argOr(argc, argv, 3, 200);
    const int flushes = argOr(argc, argv, 4, 1000);

    QApplication app(argc, argv);
    const std::unique_ptr<Tfrmmain> shown = bench::showBoard();
    if (!shown) {
        return 1;
    }
    Tfrmmain& board = *shown;
    bench::printPeakMemory("peak_rss_after_startup");

    // Warm-up: fonts and caches for every digit the labels will show.
    if (!keyToScreen(board, 200, nullptr)) {
        return 1;
    }
    QList<std::int64_t> keys;
    keys.reserve(points);
    const int firstPart = std::min(points, 1000);
    if (!keyToScreen(board, firstPart, &keys)) {
        return 1;
    }
    bench::printPeakMemory("peak_rss_after_1000_points");
    if (!keyToScreen(board, points - firstPart, &keys)) {
        return 1;
    }
    printSpread("key_to_screen", keys);
    bench::printFigure("key_to_screen_points", keys.size(), "points");
    bench::printPeakMemory("peak_rss_after_points");

    QList<std::int64_t> nexts, resetTimes, flushTimes, bareTimes;
    if (!nextGame(board, games, nexts) || !reset(board, resets, resetTimes) ||
        !flush(board, flushes, flushTimes) ||
        !bareSave(config::defaultConfigPath() + QStringLiteral(".bare"), flushes, bareTimes)) {
        return 1;
    }
    printSpread("next_game", nexts);
    printSpread("reset", resetTimes);
    printSpread("flush", flushTimes);
    printSpread("bare_save", bareTimes);
    return 0;
}
