#include <QKeyEvent>

#include "ui/toolkit/input/PlatformKeys_platform.h"

namespace toolkit::platformkeys::platform {

// X11 key codes (also XKB's under Wayland), in nativeScanCode: evdev codes
// plus 8, "1" is 10 ... "9" is 18, "0" is 19.
const std::array<quint32, 10>& digitCodes() {
    static constexpr std::array<quint32, 10> codes = {19, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    return codes;
}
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

}  // namespace toolkit::platformkeys::platform
