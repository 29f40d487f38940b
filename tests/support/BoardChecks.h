// Checks of what the board shows after a command, shared by the tests that
// send it by Qt's events and by real keys. A failed check returns at once,
// as Qt Test's checks do; the caller returns when QTest::currentTestFailed().
#pragma once

#include <QTest>

#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"

namespace board_checks {

// The points of each side in the engine and on the board, whether the serve
// moved since `light1` was side A's circle, and whether the sides swapped.
template <typename B>
void comparePoints(const B& board, int pointsA, int pointsB, bool light1, bool serverChanged,
                   bool swapped) {
    QCOMPARE(BoardProbe::match(*board).S_A(), pointsA);
    QCOMPARE(BoardProbe::match(*board).S_B(), pointsB);
    QCOMPARE(parts::s1(board)->text(), QString::number(pointsA));
    QCOMPARE(parts::s2(board)->text(), QString::number(pointsB));
    QCOMPARE(parts::Light1(board)->isVisible() != light1, serverChanged);
    QCOMPARE(parts::G_MainLayout(board)->entryControl(0) == parts::p2(board), swapped);
}

}  // namespace board_checks
