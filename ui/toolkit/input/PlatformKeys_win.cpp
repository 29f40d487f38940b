#include <QKeyEvent>

#include "ui/toolkit/input/PlatformKeys_platform.h"

namespace toolkit::platformkeys::platform {

// PC/AT set-1 scan codes, in nativeScanCode: "1" is 0x02 ... "0" is 0x0B.
const std::array<quint32, 10>& digitCodes() {
    static constexpr std::array<quint32, 10> codes = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                                      0x06, 0x07, 0x08, 0x09, 0x0A};
    return codes;
}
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

}  // namespace toolkit::platformkeys::platform
