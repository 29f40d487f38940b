/*
 * Passes Qt paths and bytes to the storeos calls and words a failure for the operator.
 */
#include "config/AtomicSave.h"

#include <QDir>
#include <QFileInfo>

#include "config/StorePath.h"
#include "config/platform/StoreOs.h"

namespace config::detail {

std::optional<QString> saveAtomically(const QString& path, const QByteArray& bytes) {
    const storeos::Reason reason =
        storeos::saveFile(toPath(path), std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!reason)
        return std::nullopt;
    // Both values go into one arg() call, so a "%2" inside the path stays plain text.
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), fromUtf8(*reason));
}

void removeLeftovers(const QString& path) {
    storeos::removeLeftovers(toPath(path));
}

}  // namespace config::detail
