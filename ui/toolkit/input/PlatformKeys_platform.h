// What each platform's file (PlatformKeys_unix.cpp or PlatformKeys_win.cpp,
// the one the build chooses) tells the shared part:
// each platform numbers its physical keys its own way, and Qt passes the
// number on in a different field.
#pragma once

#include <array>

#include "ui/toolkit/input/PlatformKeys.h"

namespace toolkit::platformkeys::platform {

// Codes of the main-row digit keys 0, 1, ..., 9.
const std::array<quint32, 10>& digitCodes();
// The field of the event that carries those codes.
quint32 nativeCode(const QKeyEvent& event);
// A main-row code as the event fields it travels in.
NativeKey nativeKey(quint32 code);
// Whether the event's native codes name a keypad key.
bool isKeypadCode(const QKeyEvent& event);
// The native codes a press of the keypad's digit key carries.
NativeKey keypadNativeKey(int digit);

}  // namespace toolkit::platformkeys::platform
