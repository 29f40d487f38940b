// Windows: the user is named by a hash of the account name (pipe names are
// shared by every session on the machine); the lock lives in the user's
// temporary folder. Windows lets a process take the foreground only when the
// one that has it allows it: the second start has it, so it allows the board.
#include <windows.h>

#include <QCryptographicHash>
#include <QDir>

#include "app/SingleInstancePlatform.h"

namespace single_instance {

QString userTag() {
    wchar_t name[256 + 1];
    DWORD size = 256 + 1;
    const QString user = GetUserNameW(name, &size) ? QString::fromWCharArray(name, int(size) - 1)
                                                   : qEnvironmentVariable("USERNAME");
    return QStringLiteral("u") +
           QString::fromLatin1(QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(12));
}

QString lockFolder() {
    return QDir::tempPath();
}

QString serverName(const QString& base) {
    return base;
}

void allowActivation(qint64 pid) {
    if (pid > 0)
        AllowSetForegroundWindow(DWORD(pid));
}

}  // namespace single_instance
