// When the countdown's next tick is due.
//
// Tick k falls k whole seconds after the show. Arming each tick from the
// previous one's handling would add that handling's lateness to every later
// tick; measuring from the show keeps a count of N seconds N seconds long.
#pragma once

#include <QtGlobal>
#include <algorithm>

namespace countdown {

constexpr qint64 TickMs = 1000;

// Milliseconds from now until the next tick, given the time since the show
// and the ticks already handled; 0 when that tick is already late.
constexpr qint64 nextTickDelay(qint64 elapsedMs, qint64 ticksDone) {
    return std::max<qint64>(0, (ticksDone + 1) * TickMs - elapsedMs);
}

}  // namespace countdown
