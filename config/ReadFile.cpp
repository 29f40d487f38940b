/*
 * Turns the platform layer's answer about the start-up file into bytes, an empty optional or an
 * exception, and builds that exception's message.
 */
#include "config/ReadFile.h"

#include <QDir>
#include <QFileInfo>

#include "config/ConfigReadError.h"
#include "config/StorePath.h"
#include "config/platform/StoreOs.h"

namespace config {

// Filling both places in one arg() call leaves a "%2" inside the path untouched.
ConfigReadError::ConfigReadError(const QString& path, const QString& reason)
    : std::runtime_error(
          QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString()),
      path(path),
      reason(reason) {}

}  // namespace config

namespace config::detail {

std::optional<QByteArray> readConfigBytes(const QString& path) {
    storeos::StartRead read = storeos::readStartFile(toPath(path));
    switch (read.kind) {
        case storeos::StartRead::Kind::Absent:
            return std::nullopt;
        case storeos::StartRead::Kind::Read:
            // An empty file still gives a value, an empty array, so callers can tell it from an
            // absent one.
            return QByteArray(read.bytes.data(), qsizetype(read.bytes.size()));
        case storeos::StartRead::Kind::Refused:
            break;
    }
    throw ConfigReadError(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                          fromUtf8(read.reason));
}

}  // namespace config::detail
