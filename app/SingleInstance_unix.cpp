// Unix: the user is the numeric user id; the lock lives in the runtime
// folder (XDG_RUNTIME_DIR), which only the user can reach, and the socket
// beside it; any window may take the front when asked, so nothing needs
// allowing.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "app/SingleInstancePlatform.h"

namespace single_instance {

QString userTag() {
    return QStringLiteral("u%1").arg(::getuid());
}

QString lockFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString serverName(const QString& base) {
    const QString path = QDir(lockFolder()).filePath(base + QStringLiteral(".socket"));
    // A socket's path holds at most 107 bytes; past that the bare name puts
    // it in the temporary folder, still reachable by the user alone.
    return QFile::encodeName(path).size() < 100 ? path : base;
}

void allowActivation(qint64) {}

}  // namespace single_instance
