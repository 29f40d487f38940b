// What a single-instance check needs from the system besides the folder's
// lock: where the running board listens, and leave for another process to
// take the front.
#pragma once

#include <QString>

namespace single_instance::platform {

// The local server's name for the folder key `key`, in a place only the
// current user can reach: on Unix a socket in the user's runtime folder, on
// Windows a pipe name that carries the user. Empty when there is no such
// place: the board then runs without being reachable by a later start.
QString serverName(const QString& key);

// Lets the board at the other end of the connected socket `descriptor` take
// the foreground when it is asked to come to the front (only Windows needs
// the asking process to allow it).
void allowActivation(qintptr descriptor);

}  // namespace single_instance::platform
