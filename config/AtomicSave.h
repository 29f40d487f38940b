// Replacing a file whole, so that a failure or a crash half-way leaves the
// previous file intact.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace config::detail {

// Writes the bytes to a temporary file in the folder of the file `path`
// stands for (links followed) and renames it over that file, creating
// missing folders first. Nothing but a regular file, or no file, is ever
// replaced. std::nullopt on success, otherwise the operator-facing message
// naming the full path and the system's reason; the old file is then as it was.
std::optional<QString> saveAtomically(const QString& path, const QByteArray& bytes);

// Our temporary files beside `target` start with this: ".config.ini.scoreboard-".
QString temporaryPrefix(const QString& target);

// Removes the temporary files a crash left beside the file `path` stands for:
// regular files with our prefix only, never links or folders.
void removeLeftovers(const QString& path);

}  // namespace config::detail
