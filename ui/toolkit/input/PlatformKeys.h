// Physical keys the board's shortcuts name. Which physical key was pressed
// is known only from the platform's native key codes, so this is the one
// place that knows each platform's codes.
#pragma once

#include <QtGlobal>
#include <optional>

class QKeyEvent;

namespace toolkit::platformkeys {

// The digit (0..9) of the main keyboard row whose physical key was pressed,
// or std::nullopt for any other key and for events that carry no native
// code (synthetic ones). Lets Ctrl+Shift+1 count as the digit 1 although the
// layout reports the shifted symbol ("!" on a US keyboard).
std::optional<int> mainRowDigit(const QKeyEvent& event);

// Whether the press came from the numeric keypad, by its native codes.
// Qt's keypad flag is not enough: its Wayland client never sets it, so a
// keypad digit there looks like the main row's digit.
bool isKeypadKey(const QKeyEvent& event);

// The native codes a press of the main-row digit key (0..9), or of the
// keypad's digit key, carries here.
struct NativeKey {
    quint32 scanCode = 0;
    quint32 virtualKey = 0;
};
NativeKey mainRowDigitNativeKey(int digit);
NativeKey keypadDigitNativeKey(int digit);

}  // namespace toolkit::platformkeys
