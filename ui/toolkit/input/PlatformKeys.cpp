/*
 * Tells which digit or keypad key a press came from by comparing the event's native codes with
 * those the platform implementation supplies.
 */
#include "ui/toolkit/input/PlatformKeys.h"

#include <QKeyEvent>

#include "ui/toolkit/input/PlatformKeys_platform.h"

namespace toolkit::platformkeys {

std::optional<int> mainRowDigit(const QKeyEvent& event) {
    const quint32 code = platform::nativeCode(event);
    // Synthetic events carry 0: no physical key is known.
    if (code == 0)
        return std::nullopt;
    const auto& codes = platform::digitCodes();
    // The position in the table is the digit: with the X11 codes, 10 is found at index 1 and gives
    // 1.
    for (int digit = 0; digit < int(codes.size()); ++digit) {
        if (codes[digit] == code)
            return digit;
    }
    return std::nullopt;
}

// A digit outside 0..9 makes at() throw std::out_of_range.
NativeKey mainRowDigitNativeKey(int digit) {
    return platform::nativeKey(platform::digitCodes().at(digit));
}

bool isKeypadKey(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::KeypadModifier) || platform::isKeypadCode(event);
}

NativeKey keypadDigitNativeKey(int digit) {
    return platform::keypadNativeKey(digit);
}

}  // namespace toolkit::platformkeys
