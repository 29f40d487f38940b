// Reading the configuration file at start-up: a regular file of bounded size
// and nothing else.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace config::detail {

// Far above any real configuration (a full one is under 2 KB).
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// The file's bytes; std::nullopt when there is no file (nor folder) at the
// path, a dangling link included. Throws ConfigReadError when something
// stands there that is not a regular file of at most kMaxFileSize bytes, or
// cannot be read. Never blocks on a FIFO or a device.
std::optional<QByteArray> readConfigBytes(const QString& path);

}  // namespace config::detail
