#include <QKeyEvent>
#include <algorithm>

#include "ui/toolkit/input/PlatformKeys_native.h"

namespace toolkit::platformkeys::native {

namespace {
// Keypad digits by Carbon virtual key, kVK_ANSI_Keypad0 ... 9; Qt's keypad
// flag covers the keypad's other keys here.
constexpr std::array<quint32, 10> kKeypadDigitCodes = {0x52, 0x53, 0x54, 0x55, 0x56,
                                                       0x57, 0x58, 0x59, 0x5B, 0x5C};
}  // namespace

// Carbon virtual key codes kVK_ANSI_0 ... kVK_ANSI_9 (not in numeric order),
// in nativeVirtualKey; macOS reports no scan code.
const std::array<quint32, 10>& digitCodes() {
    static constexpr std::array<quint32, 10> codes = {0x1D, 0x12, 0x13, 0x14, 0x15,
                                                      0x17, 0x16, 0x1A, 0x1C, 0x19};
    return codes;
}
quint32 nativeCode(const QKeyEvent& event) {
    return event.nativeVirtualKey();
}
NativeKey nativeKey(quint32 code) {
    return {0, code};
}
bool isKeypadCode(const QKeyEvent& event) {
    const quint32 code = event.nativeVirtualKey();
    return std::find(kKeypadDigitCodes.begin(), kKeypadDigitCodes.end(), code) !=
           kKeypadDigitCodes.end();
}
NativeKey keypadNativeKey(int digit) {
    return {0, kKeypadDigitCodes.at(digit)};
}

}  // namespace toolkit::platformkeys::native
