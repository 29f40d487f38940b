// The store's system calls on Windows.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "config/platform/StoreOs.h"

namespace storeos {

namespace {

const int kNameAttempts = 100;

// "An operation is not supported on a directory."; missing from MinGW's headers.
const int kDirectoryNotSupported = 336;

// A virus scanner, indexer or editor holding the file open without delete
// sharing refuses the replacement for a moment: try again for about a second.
const int kReplaceAttempts = 50;
const DWORD kReplacePauseMs = 20;

// The attributes a replaced file keeps; the rest describe the file's
// storage and are the system's to set.
const DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::string utf8(const wchar_t* text, int length) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(std::max(size, 0)), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

bool busy(DWORD error) {
    // Wine reports a file held open without delete sharing as access
    // denied, Windows as a sharing violation. A read-only file never gets
    // here: it is refused before.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

}  // namespace

std::string systemReason(int error) {
    // The system's own text in the user's language; qt_error_string would
    // read some Windows codes as errno values.
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(error), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string text =
        length != 0 ? utf8(buffer, int(length)) : "Windows error " + std::to_string(error) + ".";
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string reasonFor(Refusal refusal) {
    switch (refusal) {
        case Refusal::TooLarge:
            return systemReason(ERROR_FILE_TOO_LARGE);
        case Refusal::Folder:
            return systemReason(kDirectoryNotSupported);
        case Refusal::LinkLoop:
            return systemReason(ERROR_CANT_RESOLVE_FILENAME);
        case Refusal::ForeignLink:
            return systemReason(ERROR_ACCESS_DENIED);
    }
    return systemReason(ERROR_INVALID_PARAMETER);
}

namespace platform {

// Windows has no root, and a link there needs a privilege to create.
bool linkIsTrusted(const fs::path&) {
    return true;
}

bool ownedByUser(const fs::path&) {
    return true;
}

Reason makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    fs::path existing = folder;
    while (::GetFileAttributesW(existing.c_str()) == INVALID_FILE_ATTRIBUTES) {
        missing.insert(missing.begin(), existing);
        const fs::path parent = existing.parent_path();
        if (parent == existing)
            break;
        existing = parent;
    }
    // NTFS journals new folders itself; there is no folder to flush.
    for (const fs::path& made : missing) {
        if (!::CreateDirectoryW(made.c_str(), nullptr)) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_ALREADY_EXISTS)
                return systemReason(int(error));
        }
    }
    return std::nullopt;
}

Reason replaceFile(const fs::path& target, std::string_view bytes) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return reasonFor(Refusal::Folder);
    // Told by the attribute, not by the error: Windows says access denied,
    // which is also what a briefly held file says, and Wine replaces a
    // read-only file without complaint.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return systemReason(ERROR_ACCESS_DENIED);

    fs::path temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < kNameAttempts; ++attempt) {
        temp = temporaryName(target);
        file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS)
                return systemReason(int(error));
        }
    }
    if (file == INVALID_HANDLE_VALUE)
        return systemReason(ERROR_FILE_EXISTS);

    const auto fail = [&](DWORD error) -> Reason {
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
        ::DeleteFileW(temp.c_str());
        return systemReason(int(error));
    };
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(std::min<size_t>(left, size_t(1) << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr))
            return fail(::GetLastError());
        if (written == 0)
            return fail(ERROR_DISK_FULL);
        data += written;
        left -= written;
    }
    if (!::FlushFileBuffers(file))
        return fail(::GetLastError());
    // What reached the file, not what the writes said.
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size))
        return fail(::GetLastError());
    if (std::uintmax_t(size.QuadPart) != bytes.size())
        return fail(ERROR_WRITE_FAULT);
    const BOOL closed = ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (!closed)
        return fail(::GetLastError());
    // The new file keeps the old one's attributes (hidden, archive...).
    // MoveFileExW, not ReplaceFileW: without a backup name the latter can
    // fail half-way and leave no file at all.
    if (exists && (attributes & kKeptAttributes) != 0 &&
        !::SetFileAttributesW(temp.c_str(), attributes & kKeptAttributes))
        return fail(::GetLastError());
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(temp.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return std::nullopt;  // NTFS journals the rename: no folder to sync
        const DWORD error = ::GetLastError();
        if (!busy(error) || attempt == kReplaceAttempts)
            return fail(error);
        ::Sleep(kReplacePauseMs);
    }
}

StartRead readFile(const fs::path& target) {
    const auto refuse = [](std::string reason) {
        return StartRead{StartRead::Kind::Refused, {}, std::move(reason)};
    };
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // No file, or no folder on the way: a first start.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {};
        return refuse(systemReason(int(error)));
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return refuse(reasonFor(Refusal::Folder));
    const HANDLE file = ::CreateFileW(target.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return refuse(systemReason(int(::GetLastError())));
    struct Closer {
        HANDLE file;
        ~Closer() { ::CloseHandle(file); }
    } closer{file};
    if (::GetFileType(file) != FILE_TYPE_DISK)
        return refuse(notRegularReason());
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size))
        return refuse(systemReason(int(::GetLastError())));
    if (std::uintmax_t(size.QuadPart) > kMaxFileSize)
        return refuse(tooLargeToOpenReason());
    // One byte more than the limit tells a file that grew since.
    std::string bytes(kMaxFileSize + 1, '\0');
    size_t got = 0;
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr))
            return refuse(systemReason(int(::GetLastError())));
        if (n == 0)
            break;
        got += n;
        if (got > kMaxFileSize)
            return refuse(tooLargeToOpenReason());
    }
    bytes.resize(got);
    return {StartRead::Kind::Read, std::move(bytes), {}};
}

}  // namespace platform

}  // namespace storeos
