// The folder lock's Windows side: the holder as a child process, ended with
// TerminateProcess, and the spellings Windows allows: another case, forward
// slashes, a detour through a subfolder, the short name.
#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "tests/platform/FolderLockTest.h"

namespace folderlock_test {

namespace {

// Runs the holder from the test's own folder through CreateProcessW, ends it by its process
// handle, and builds other spellings of a folder that Windows treats as the same.
fs::path thisProgram() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD size = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    path.resize(size);
    return path;
}

}  // namespace

bool Holder::start(const fs::path& folder, const fs::path& wordFile) {
    const fs::path program = thisProgram().parent_path() / L"folderlock_holder.exe";
    // The quotes keep a path with spaces as one argument. CreateProcessW may write to the command
    // line, so it needs this modifiable string.
    std::wstring command = L"\"" + program.wstring() + L"\" \"" + folder.wstring() + L"\" \"" +
                           wordFile.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &info))
        return false;
    ::CloseHandle(info.hThread);
    // The process handle stays open for kill(), which waits on it and closes it.
    m_process = reinterpret_cast<std::intptr_t>(info.hProcess);
    m_running = true;
    return true;
}

void Holder::kill() {
    if (!m_running)
        return;
    // TerminateProcess returns before the process has ended, so the wait is needed before the lock
    // is tried again.
    const HANDLE process = reinterpret_cast<HANDLE>(m_process);
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
    m_running = false;
}

std::vector<fs::path> otherSpellings(const fs::path& folder) {
    fs::create_directories(folder / "sub");
    std::wstring upper = folder.wstring();
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](wchar_t c) { return wchar_t(std::towupper(c)); });
    std::replace(upper.begin(), upper.end(), L'\\', L'/');
    std::vector<fs::path> spellings{upper, folder / "sub" / ".."};
    std::wstring shortName(MAX_PATH, L'\0');
    const DWORD size = ::GetShortPathNameW(folder.c_str(), shortName.data(), MAX_PATH);
    // The call gives 0 on failure and the size needed when the buffer is too small. A volume
    // without short names can return the long path, which would add nothing new.
    if (size > 0 && size < MAX_PATH) {
        shortName.resize(size);
        if (shortName != folder.wstring())
            spellings.emplace_back(shortName);
    }
    return spellings;
}

}  // namespace folderlock_test
