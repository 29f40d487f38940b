// The program's run, shared by the entry point and the start-up benchmark so
// both start exactly the same board.
#pragma once

#include <functional>

class QApplication;
class Tfrmmain;

// Opens the configuration file, creates the scoreboard window with it, shows
// it full-screen and runs the event loop. `beforeShow` runs once the window
// exists and before it is shown.
// A configuration file that exists but cannot be read ends the run with a
// message naming the file and the reason, and exit status 1.
int runScoreboard(QApplication& app, const std::function<void(Tfrmmain&)>& beforeShow = {});
