// Reading the configuration file at start-up: a regular file of bounded size
// and nothing else.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace config::detail {

// The file's bytes; std::nullopt when there is no file (nor folder) at the
// path, a dangling link included. Throws ConfigReadError when something
// stands there that is not a regular file of at most MaxFileSize bytes, cannot be read,
// or is a link that belongs to someone else. Never blocks on a FIFO or a device.
std::optional<QByteArray> readConfigBytes(const QString& path);

}  // namespace config::detail
