// Work that must not hold up the board's first frame: the window icon and
// keeping the display awake. Both cost milliseconds (image decoding, a round
// trip to the X server) that the operator would otherwise wait for on a
// blank screen, and the display's round trip, made before the frame is up,
// waits for the server to take the frame first.
#pragma once

#include <functional>

class QWidget;

// Runs `work` once, after `window`'s first frame has been handed to the
// window system and after whatever that frame's handling queued; if no
// frame comes within a few seconds (a window never exposed), it runs then.
// Call it before the window is shown.
void afterFirstFrame(QWidget& window, std::function<void()> work);
