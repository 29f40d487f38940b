// Unix: the user is the numeric user id; the lock lives in the runtime
// folder (XDG_RUNTIME_DIR), which only the user can reach; any window may
// take the front when asked, so nothing needs allowing.
#include <unistd.h>

#include <QDir>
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

void allowActivation(qint64) {}

}  // namespace single_instance
