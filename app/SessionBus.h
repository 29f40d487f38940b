// Whether this session has a message bus (D-Bus) to talk to, decided once
// at start-up for everything in the program that would use one: keeping
// the display awake, and Qt's accessibility bridge.
#pragma once

// Decides, before any window is made. Where no session bus exists and none
// could be launched, Qt is told so, instead of trying to launch one on the
// way to the board's first frame; the environment is left as it was.
// Call once, after the application object is made.
void settleSessionBus();

// Whether the session has a bus, as decided by settleSessionBus().
bool sessionBusExpected();
