#include "support/TestHome.h"

#include <windows.h>
#include <QDir>
#include <QtGlobal>

// Windows finds Documents through the user's shell folders in the registry
// ("Personal"), which Qt asks on every call. The tests change it only under
// Wine, inside the prefix the test run made for itself: on a real PC it
// would move the user's own Documents.
void useTestHome(const QString& home) {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr) {
        qFatal("useTestHome: the tests move the Documents folder and run only under Wine");
    }
    qputenv("HOME", home.toLocal8Bit());
    const std::wstring documents =
        QDir::toNativeSeparators(home + QStringLiteral("/Documents")).toStdWString();
    const LSTATUS status = RegSetKeyValueW(
        HKEY_CURRENT_USER,
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", L"Personal",
        REG_EXPAND_SZ, documents.c_str(),
        static_cast<DWORD>((documents.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        qFatal("useTestHome: cannot point Documents at %s (error %ld)", qPrintable(home),
               static_cast<long>(status));
    }
}
