// Windows converts to code page 936 on every PC, not only on Chinese ones.
#include <windows.h>

#include "config/ChineseCodePage.h"

namespace config::detail {

QByteArray encodeInChineseCodePage(QStringView text) {
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = int(text.size());
    // No best fit: a character 936 lacks must not pass for a look-alike.
    const int size =
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, "?", nullptr);
    if (size <= 0)
        return QByteArray(length, '?');
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, "?", nullptr);
    return bytes;
}

}  // namespace config::detail
