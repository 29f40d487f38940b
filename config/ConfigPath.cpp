// Where the configuration file lives.
#include <QDir>
#include <QStandardPaths>

#include "config/IniFile.h"
#include "config/StorePath.h"
#include "config/platform/StoreOs.h"

namespace config {

QString defaultConfigPath() {
    const QString name = QStringLiteral("config.ini");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return name;  // resolved against the current directory
    // QDir::filePath adds a separator only when the folder does not end with one.
    return QDir(documents).filePath(name);
}

QString writtenPath(const QString& path) {
    const std::filesystem::path real = storeos::resolveLinks(detail::toPath(path)).path;
    return QString::fromStdU16String(real.u16string());
}

}  // namespace config
