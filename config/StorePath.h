// Between Qt's strings and the platform layer's paths and UTF-8 reasons.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace config::detail {

inline std::filesystem::path toPath(const QString& path) {
    // UTF-16 to the platform's own: UTF-8 on Linux, wide on Windows.
    return std::filesystem::path(path.toStdU16String());
}

inline QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace config::detail
