#include "ui/toolkit/input/PlatformKeys.h"

#include <QKeyEvent>

#include "ui/toolkit/input/PlatformKeys_native.h"

namespace toolkit::platformkeys {

std::optional<int> mainRowDigit(const QKeyEvent& event) {
    const quint32 code = native::nativeCode(event);
    // Synthetic events carry 0: no physical key is known.
    if (code == 0)
        return std::nullopt;
    const auto& codes = native::digitCodes();
    for (int digit = 0; digit < int(codes.size()); ++digit) {
        if (codes[digit] == code)
            return digit;
    }
    return std::nullopt;
}

NativeKey mainRowDigitNativeKey(int digit) {
    return native::nativeKey(native::digitCodes().at(digit));
}

bool isKeypadKey(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::KeypadModifier) || native::isKeypadCode(event);
}

NativeKey keypadDigitNativeKey(int digit) {
    return native::keypadNativeKey(digit);
}

}  // namespace toolkit::platformkeys
