// Replacing a file whole, so that a failure or a crash half-way leaves the
// previous file intact.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace config::detail {

// Creates the file's folder when missing, writes the bytes to a temporary file
// beside it and renames that over the file. std::nullopt on success, otherwise
// the operator-facing message naming the full path and the system's reason.
std::optional<QString> saveAtomically(const QString& path, const QByteArray& bytes);

}  // namespace config::detail
