// Unix: the board listens on an abstract socket named after the user and
// the folder key, the two things the folder lock itself depends on. Every
// start that meets the lock therefore knows where to ask, whatever its
// runtime folder, temporary folder or links (one exception: an abstract
// name belongs to its network namespace, so a start in another one finds
// the lock but not the board, and says so).
//
// This board once kept its socket as a file in the user's runtime folder,
// and never in the abstract namespace, which anyone may name. But a file
// socket is found only by a start with the same runtime folder, and a path
// that is too long takes it away altogether: a second start from another
// session, or with a linked Documents, then met a locked folder with
// nobody to ask. The abstract name's one risk, another user taking it
// first, is met in LocalSocket_unix.cpp: both ends check the other's user,
// so such a name denies the raise, never the start. Any window may take the
// front when asked, so nothing needs allowing.
#include <unistd.h>

#include "app/SingleInstance_platform.h"

namespace single_instance::platform {

QString serverName(const QString& key) {
    return QStringLiteral("scoreboard-u%1-%2").arg(::geteuid()).arg(key);
}

void allowActivation(qintptr) {}

}  // namespace single_instance::platform
