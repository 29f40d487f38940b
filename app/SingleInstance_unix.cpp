// Unix: the socket lives in Qt's runtime folder (XDG_RUNTIME_DIR, else a
// folder of the user's own that Qt makes in the temporary folder), and only
// once the folder proves to be the user's alone: a folder another user made
// or can enter could hold a planted socket. Never the shared temporary
// folder itself, never the abstract namespace, which anyone may name. Any
// window may take the front when asked, so nothing needs allowing.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "app/SingleInstance_platform.h"

namespace single_instance::platform {

namespace {

// Why `folder` cannot hold the socket; empty when it can.
QString untrusted(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("the user has no runtime folder");
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return QString::fromLocal8Bit(::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("owned by another user");
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("others may enter it");
    return {};
}

}  // namespace

QString serverName(const QString& key) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (const QString why = untrusted(folder); !why.isEmpty()) {
        qWarning("No private runtime folder (%s: %s): a second start cannot reach this board",
                 qPrintable(QDir::toNativeSeparators(folder)), qPrintable(why));
        return {};
    }
    const QString path = QDir(folder).filePath(QStringLiteral("scoreboard-%1.socket").arg(key));
    // A socket's path holds at most 107 bytes; a bare name would put it in
    // the shared temporary folder, so a longer one goes without.
    if (QFile::encodeName(path).size() > 107) {
        qWarning("The runtime folder's path is too long for a socket: %s",
                 qPrintable(QDir::toNativeSeparators(folder)));
        return {};
    }
    return path;
}

void allowActivation(qintptr) {}

}  // namespace single_instance::platform
