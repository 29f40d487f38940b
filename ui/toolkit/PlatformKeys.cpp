#include "PlatformKeys.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace toolkit::platformkeys {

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
// Keypad keys by virtual key: VK_NUMPAD0 (0x60) ... VK_DIVIDE (0x6F).
bool isKeypadCode(const QKeyEvent& event) {
    return event.nativeVirtualKey() >= 0x60 && event.nativeVirtualKey() <= 0x6F;
}
NativeKey keypadNativeKey(int digit) {
    // Scan codes of the keypad's 0..9 (with Num Lock), and VK_NUMPAD0 + digit.
    constexpr std::array<quint32, 10> scan = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                              0x4C, 0x4D, 0x47, 0x48, 0x49};
    return {scan.at(digit), 0x60 + quint32(digit)};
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
// Keypad digits by Carbon virtual key, kVK_ANSI_Keypad0 ... 9; Qt's keypad
// flag covers the keypad's other keys here.
constexpr std::array<quint32, 10> kKeypadDigitCodes = {0x52, 0x53, 0x54, 0x55, 0x56,
                                                       0x57, 0x58, 0x59, 0x5B, 0x5C};
bool isKeypadCode(const QKeyEvent& event) {
    const quint32 code = event.nativeVirtualKey();
    return std::find(kKeypadDigitCodes.begin(), kKeypadDigitCodes.end(), code) !=
           kKeypadDigitCodes.end();
}
NativeKey keypadNativeKey(int digit) {
    return {0, kKeypadDigitCodes.at(digit)};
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
// Keypad keys by keysym, which the xcb and Wayland platforms both pass in
// nativeVirtualKey: XK_KP_Space (0xFF80) ... XK_KP_Equal (0xFFBD), with or
// without Num Lock.
bool isKeypadCode(const QKeyEvent& event) {
    return event.nativeVirtualKey() >= 0xFF80 && event.nativeVirtualKey() <= 0xFFBD;
}
NativeKey keypadNativeKey(int digit) {
    // X key codes of the keypad's 0..9 and the keysyms XK_KP_0 + digit.
    constexpr std::array<quint32, 10> codes = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    return {codes.at(digit), 0xFFB0 + quint32(digit)};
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

bool isKeypadKey(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::KeypadModifier) || isKeypadCode(event);
}

NativeKey keypadDigitNativeKey(int digit) {
    return keypadNativeKey(digit);
}

}  // namespace toolkit::platformkeys
