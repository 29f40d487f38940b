// The operating-system calls of the configuration store, free of Qt, so that
// every platform builds and tests them on their own (natively and, for
// Windows, under Wine). Paths are std::filesystem paths, contents are bytes,
// and every reason is the system's own text in UTF-8.
//
// StoreOs.cpp holds what is the same everywhere; StoreOs_unix.cpp and
// StoreOs_win.cpp the calls of one platform each, chosen by the build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace storeos {

namespace fs = std::filesystem;

// Start-up reads files up to this size, so no save writes more. Far above
// any real configuration (a full one is under 2 KB).
inline constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

// The system's words for what went wrong; std::nullopt when nothing did.
using Reason = std::optional<std::string>;

// The system's text for an error number (errno on POSIX, a Windows error
// code on Windows).
std::string systemReason(int error);

// Situations the store refuses by itself, each told in the system's words
// for the nearest error of that platform.
enum class Refusal {
    TooLarge,     // a save of more than kMaxFileSize bytes
    Folder,       // a folder stands where the file should be
    LinkLoop,     // links that never end
    ForeignLink,  // a link that belongs to neither the running user nor root
};
std::string reasonFor(Refusal refusal);

// Start-up's words for a file over kMaxFileSize.
std::string tooLargeToOpenReason();

// The text for what is neither a regular file nor a folder (a FIFO, a device).
std::string notRegularReason();

// The file `path` stands for once every symbolic link on the way is
// followed: the path itself when it is no link; a dangling link gives the
// path it points to. A link is followed only when it belongs to the running
// user or to root (ownership means nothing on Windows); otherwise, or when
// the links never end, `refusal` says why.
struct Resolved {
    fs::path path;
    Reason refusal;
};
Resolved resolveLinks(const fs::path& path);

// Saves `bytes` as the file `path` stands for: links followed, missing
// folders created, then a temporary file beside the real one is written,
// flushed, checked for its size and renamed over it. The old file stays as
// it was on any failure. Once renamed, the save has happened: a failed sync
// of the folder afterwards is not a failure (the next save syncs it again).
Reason saveFile(const fs::path& path, std::string_view bytes);

// What start-up finds at the path: no file (a first start, a dangling link
// included), the file's bytes, or a reason to refuse it (not a regular file,
// over kMaxFileSize, unreadable, a foreign link). Never blocks on a FIFO or
// a device.
struct StartRead {
    enum class Kind { Absent, Read, Refused };
    Kind kind = Kind::Absent;
    std::string bytes;
    std::string reason;
};
StartRead readStartFile(const fs::path& path);

// Our temporary files beside `target` start with this: ".config.ini.scoreboard-".
std::string temporaryPrefix(const fs::path& target);

// A fresh name with that prefix beside `target`.
fs::path temporaryName(const fs::path& target);

// Removes what a killed save left in the folder where saves of `path` write:
// regular files with our prefix that belong to the running user, never
// links or folders. Nothing when the path's links are not followed.
void removeLeftovers(const fs::path& path);

namespace platform {

// Per platform (StoreOs_unix.cpp, StoreOs_win.cpp); saveFile and
// readStartFile above wrap them.

// Creates the folder and any missing parents, durably.
Reason makeFolders(const fs::path& folder);
// The temporary file, the write, the flush, the size check and the
// replacement of `target` (no link), whose folder exists.
Reason replaceFile(const fs::path& target, std::string_view bytes);
// Start-up's read of `target` (no link).
StartRead readFile(const fs::path& target);
// Whether the link, or the leftover, belongs to the running user (a link
// may also belong to root).
bool linkIsTrusted(const fs::path& link);
bool ownedByUser(const fs::path& file);

}  // namespace platform

}  // namespace storeos
