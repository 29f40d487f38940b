#include "PlatformKeys.h"

#include <QKeyEvent>
#include <array>

namespace platformkeys {

namespace {

// PLATFORM-SPECIFIC: each platform numbers its physical keys its own way,
// and Qt passes the number on in a different field.
// Codes of the main-row digit keys 0, 1, ..., 9.
#if defined(Q_OS_WIN)
// PC/AT set-1 scan codes, in nativeScanCode: "1" is 0x02 ... "0" is 0x0B.
constexpr std::array<quint32, 10> kDigitCodes = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                                 0x06, 0x07, 0x08, 0x09, 0x0A};
quint32 nativeCode(const QKeyEvent& event) {
    return event.nativeScanCode();
}
NativeKey nativeKey(quint32 code) {
    return {code, 0};
}
#elif defined(Q_OS_MACOS)
// Carbon virtual key codes kVK_ANSI_0 ... kVK_ANSI_9 (not in numeric order),
// in nativeVirtualKey; macOS reports no scan code.
constexpr std::array<quint32, 10> kDigitCodes = {0x1D, 0x12, 0x13, 0x14, 0x15,
                                                 0x17, 0x16, 0x1A, 0x1C, 0x19};
quint32 nativeCode(const QKeyEvent& event) {
    return event.nativeVirtualKey();
}
NativeKey nativeKey(quint32 code) {
    return {0, code};
}
#else
// X11 key codes (also XKB's under Wayland), in nativeScanCode: evdev codes
// plus 8, "1" is 10 ... "9" is 18, "0" is 19.
constexpr std::array<quint32, 10> kDigitCodes = {19, 10, 11, 12, 13, 14, 15, 16, 17, 18};
quint32 nativeCode(const QKeyEvent& event) {
    return event.nativeScanCode();
}
NativeKey nativeKey(quint32 code) {
    return {code, 0};
}
#endif

}  // namespace

std::optional<int> mainRowDigit(const QKeyEvent& event) {
    const quint32 code = nativeCode(event);
    // Synthetic events carry 0: no physical key is known. (macOS's "A" is 0
    // too, and is no digit either.)
    if (code == 0)
        return std::nullopt;
    for (int digit = 0; digit < int(kDigitCodes.size()); ++digit) {
        if (kDigitCodes[digit] == code)
            return digit;
    }
    return std::nullopt;
}

NativeKey mainRowDigitNativeKey(int digit) {
    return nativeKey(kDigitCodes.at(digit));
}

}  // namespace platformkeys
