// What a single-instance check needs from the system besides the folder's
// lock: where the running board listens, and leave for another process to
// take the front.
#pragma once

#include <QString>

namespace single_instance::platform {

// The local server's name for the folder key `key`, the same for every start
// of the current user that meets the folder's lock, and carrying the user:
// on Unix an abstract socket's name, on Windows a pipe's.
QString serverName(const QString& key);

// Lets the board at the other end of the connected socket `descriptor` take
// the foreground when it is asked to come to the front (only Windows needs
// the asking process to allow it).
void allowActivation(qintptr descriptor);

}  // namespace single_instance::platform
