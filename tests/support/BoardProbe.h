// The tests' and the benchmarks' one way into the board's inside, beside
// its controls (BoardParts.h) and its commands. The board names this struct
// its friend and nothing else; production code never includes this file.
//
// Reading is the rule: the engine, the settings the board applied and the
// in-memory file come back const. The few calls that act are the seams no
// command gives: opening the countdown in any mode, and a reset or a
// settings' apply without a confirmation or a dialog.
#pragma once

#include "config/IniFile.h"
#include "config/MatchRecord.h"
#include "match/MatchState.h"
#include "ui/UntMain/UntMain.h"

struct BoardProbe {
    // --- what the board holds, read only ---
    static const match::MatchState& match(const Tfrmmain& board) { return board.match; }
    static const config::IniFile& store(const Tfrmmain& board) { return *board.ConfigFile; }
    static int pauseSeconds(const Tfrmmain& board) { return board.PauseSeconds; }
    static int restSeconds(const Tfrmmain& board) { return board.RestSeconds; }
    static QRgb winColor(const Tfrmmain& board) { return board.WinColor; }
    static QRgb windowFill(const Tfrmmain& board) { return board.windowFill(); }

    // --- seams no command gives ---
    // The countdown in `mode` (1 side A's time-out, 2 side B's, 3 the rest),
    // including modes no command opens.
    static void openCountdown(Tfrmmain& board, int mode) { board.openCountdown(mode); }
    // The reset command's work without its confirmation.
    static void resetMatch(Tfrmmain& board) { board.ResetMatch(); }
    // What the settings dialog's OK does, without the dialog.
    static void applySettings(Tfrmmain& board) { board.applySettings(); }
    // The strip fitted to any number of games, as a hand-edited file can ask.
    static void fitStripTo(Tfrmmain& board, int games) { board.fitStripTo(games); }
    // The settings dialog as the board makes it, not shown.
    static Tfrm_set* settingsDialog(Tfrmmain& board) { return board.settingsDialog(); }
    // Flushes the board's file as its match record does.
    static config::SaveResult flushStore(Tfrmmain& board) {
        return config::MatchRecord::flushStore(*board.ConfigFile);
    }
};
