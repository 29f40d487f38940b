// What a single-instance check needs from the system: who the user is, where
// a per-user lock may live, and leave for another process to take the front.
#pragma once

#include <QString>

namespace single_instance {

// A short tag for the current user, safe in file and pipe names.
QString userTag();

// A folder private to the user for the lock: the runtime folder where the
// system has one, else the temporary folder. Never the documents folder.
QString lockFolder();

// The local server's name for `base`: on Unix a socket in the lock's folder,
// where nobody else can put one first; on Windows a pipe name.
QString serverName(const QString& base);

// Lets the board in process `pid` take the foreground when it is asked to
// come to the front (only Windows needs the asking process to allow it).
void allowActivation(qint64 pid);

}  // namespace single_instance
