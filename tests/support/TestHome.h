// Makes a test's private home folder the user's home for this process, so
// that the user's Documents folder, where the board keeps config.ini, is
// <home>/Documents. Each platform finds Documents its own way: one source
// per platform.
#pragma once

#include <QString>

void useTestHome(const QString& home);
