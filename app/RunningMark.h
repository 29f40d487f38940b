// What the Windows installer looks for to find a running board and end it as
// a log-out does before it replaces the program's file, which Windows keeps
// locked while the program runs: a named mutex the board holds from start-up
// to its end, and a property on the board's window, where the installer
// sends the session's end (packaging/NSIS.template.in). The name is
// SCOREBOARD_RUNNING_NAME, set once in CMake for both. A Linux package
// replaces a running program's file without trouble: nothing is marked there.
#pragma once

class QWidget;

namespace running_mark {

// Marks this process as a running board until it ends.
void markProcess();

// Marks the board's window, once it is on screen.
void markWindow(QWidget& board);

}  // namespace running_mark
