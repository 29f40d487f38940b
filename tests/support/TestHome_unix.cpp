#include "support/TestHome.h"

#include <QtGlobal>

// Qt finds Documents through HOME (and the user-dirs file under
// XDG_CONFIG_HOME, absent in a fresh home).
void useTestHome(const QString& home) {
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
}
