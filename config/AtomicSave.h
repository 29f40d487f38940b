// Replacing a file whole, so that a failure or a crash half-way leaves the
// previous file intact. The system calls are in platform/StoreOs.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace config::detail {

// Writes the bytes to a temporary file in the folder of the file `path`
// stands for (links followed) and renames it over that file, creating
// missing folders first. Nothing but a regular file, or no file, is ever
// replaced, and nothing larger than start-up opens is written.
// std::nullopt on success, otherwise the operator-facing message naming
// the full path and the system's reason; the old file is then as it was.
std::optional<QString> saveAtomically(const QString& path, const QByteArray& bytes);

// Removes the temporary files a killed save left beside the file `path`
// stands for: our own regular files only, never links or folders.
void removeLeftovers(const QString& path);

}  // namespace config::detail
