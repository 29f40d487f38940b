// Driving the board through its commands as the operator's keys do: points,
// next game, and the rest countdown out of the way.
#pragma once

#include <QAction>

#include "support/BoardParts.h"
#include "ui/UntMain/UntMain.h"
#include "ui/untTimer/untTimer.h"

namespace drive {

// Plays points through the commands: 'A' or 'B' per point.
template <typename B>
void play(const B& board, const char* points) {
    for (const char* p = points; *p != '\0'; ++p) {
        (*p == 'A' ? parts::Act_A_inc(board) : parts::Act_B_inc(board))->trigger();
    }
}

// Ends an open countdown the way a click on it does, so it never stands in
// the way; the board's state is complete before it opens.
template <typename B>
void closeCountdown(const B& board) {
    if (parts::frm_timer(board) != nullptr && parts::frm_timer(board)->isVisible()) {
        parts::frm_timer(board)->timerClick();
    }
}

// Next game, then its rest countdown ended by a click.
template <typename B>
void nextGame(const B& board) {
    parts::Action_NextJu(board)->trigger();
    closeCountdown(board);
}

// One point each, so side B serves: where the key tables start. Whether side
// A's serve circle was showing then.
template <typename B>
bool levelAtOne(const B& board) {
    parts::Act_A_inc(board)->trigger();
    parts::Act_B_inc(board)->trigger();
    return parts::Light1(board)->isVisible();
}

}  // namespace drive
