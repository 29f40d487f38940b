// Windows: the mutex lives in the session's namespace, where the installer
// runs too; its handle is never closed, so the system drops it only when the
// process ends, however it ends. The installer enumerates the desktop's
// windows for the property; the window handle also leads it to the process
// it waits for.
#include <windows.h>

#include <QWidget>

#include "app/RunningMark.h"

namespace running_mark {

namespace {

const wchar_t* const kName = L"" SCOREBOARD_RUNNING_NAME;

}  // namespace

void markProcess() {
    const std::wstring name = std::wstring(L"Local\\") + kName;
    if (::CreateMutexW(nullptr, FALSE, name.c_str()) == nullptr)
        qWarning("Cannot create the running board's mutex: error %lu", ::GetLastError());
}

void markWindow(QWidget& board) {
    if (!::SetPropW(reinterpret_cast<HWND>(board.winId()), kName, reinterpret_cast<HANDLE>(1)))
        qWarning("Cannot mark the board's window: error %lu", ::GetLastError());
}

}  // namespace running_mark
