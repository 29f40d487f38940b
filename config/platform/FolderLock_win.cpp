// Windows: the key is the folder's volume serial number and file index,
// read from a handle on the folder itself; the lock is a mutex in the
// session's namespace named after the key. The system abandons a mutex whose
// owner ends, so a killed board never blocks the next start.
#include <windows.h>

#include <cstdio>

#include "config/platform/FolderLock.h"

namespace storeos {

void FolderLock::release() {
    if (m_handle != -1) {
        const HANDLE mutex = reinterpret_cast<HANDLE>(m_handle);
        if (m_taken)
            ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    }
    m_handle = -1;
    m_taken = false;
}

Reason FolderLock::openExisting(const fs::path& folder) {
    // A folder opens only with backup semantics; asking for no access at
    // all still reads its identity and stands in nobody's way.
    const HANDLE handle =
        ::CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_error = systemReason(int(::GetLastError()));
        return m_error;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    if (!known) {
        m_error = systemReason(int(error));
        return m_error;
    }
    char key[64];
    std::snprintf(key, sizeof key, "%08lx-%08lx%08lx",
                  static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh),
                  static_cast<unsigned long>(info.nFileIndexLow));
    m_key = key;
    return std::nullopt;
}

FolderLock::State FolderLock::tryTake() {
    if (m_key.empty()) {
        if (m_error.empty())
            m_error = systemReason(ERROR_INVALID_HANDLE);
        return State::Failed;
    }
    if (m_taken)
        return State::Taken;
    // "Local\": the session's namespace, where the boards of this desktop meet.
    const std::wstring name = L"Local\\scoreboard-" + fs::path(m_key).wstring();
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        m_error = systemReason(int(::GetLastError()));
        return State::Failed;
    }
    // Whether the mutex already existed says nothing about an owner (a start
    // that is just looking holds it open too): only a wait tells. An
    // abandoned mutex, whose owner ended without releasing it, is ours.
    switch (::WaitForSingleObject(mutex, 0)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:
            m_handle = reinterpret_cast<std::intptr_t>(mutex);
            m_taken = true;
            return State::Taken;
        case WAIT_TIMEOUT:
            ::CloseHandle(mutex);
            return State::Busy;
        default: {
            const DWORD error = ::GetLastError();
            ::CloseHandle(mutex);
            m_error = systemReason(int(error));
            return State::Failed;
        }
    }
}

}  // namespace storeos
