// The one failure of opening the configuration file: something exists at
// its path that cannot be read as the store's file.
#pragma once

#include <QString>
#include <stdexcept>

namespace config {

// Raised when an existing file cannot be read at start-up. `path` is the full
// native path, `reason` the system's words.
class ConfigReadError : public std::runtime_error {
public:
    ConfigReadError(const QString& path, const QString& reason);
    QString path;
    QString reason;
};

}  // namespace config
