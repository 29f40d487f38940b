// Windows knows each locale's casing (Turkish and Azeri "i"); Qt's own
// upper case, which ignores the locale, adds the mappings of one letter to
// several ("ß" to "SS") that Windows leaves out, so that a key matches as it
// does in the Linux build.
#include <windows.h>

#include <QLocale>

#include "config/LocaleCase.h"

namespace config::detail {

namespace {

// Qt's "tr_TR" is Windows' "tr-TR"; the C locale is Windows' invariant one.
std::wstring windowsLocaleName(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return {};
    return locale.name().replace(u'_', u'-').toStdWString();
}

}  // namespace

QString localeUpperCase(const QString& text) {
    if (text.isEmpty())
        return text;
    const std::wstring name = windowsLocaleName(QLocale());
    const DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
    const auto* source = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = ::LCMapStringEx(name.c_str(), flags, source, int(text.size()), nullptr, 0,
                                     nullptr, nullptr, 0);
    // A locale Windows does not know: its casing cannot be had, so the
    // invariant one is the nearest.
    if (size <= 0)
        return text.toUpper();
    QString upper(size, Qt::Uninitialized);
    ::LCMapStringEx(name.c_str(), flags, source, int(text.size()),
                    reinterpret_cast<wchar_t*>(upper.data()), size, nullptr, nullptr, 0);
    return upper.toUpper();
}

}  // namespace config::detail
