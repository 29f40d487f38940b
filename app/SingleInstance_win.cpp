// Windows: pipe names are shared by every session on the machine, so the
// name carries a hash of the account name besides the folder's key, and the
// pipe admits its user only. Windows lets a process take the foreground only
// when the one that has it allows it: the second start has it, so it allows
// the board at the other end of the pipe.
#include <windows.h>

#include <QCryptographicHash>

#include "app/SingleInstance_platform.h"

namespace single_instance::platform {

namespace {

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

}  // namespace

QString serverName(const QString& key) {
    return QStringLiteral("scoreboard-%1-%2").arg(userTag(), key);
}

void allowActivation(qintptr descriptor) {
    ULONG pid = 0;
    if (GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(descriptor), &pid) && pid != 0)
        AllowSetForegroundWindow(DWORD(pid));
}

}  // namespace single_instance::platform
