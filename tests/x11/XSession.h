// Small helpers for tests that drive a real X display started by
// session.sh: running its tools, typing real keys with xdotool, and seeing
// which window the keys reach.
#pragma once

#include <QProcess>

#include "tests/support/RealInput.h"

namespace xsession {

using real_input::keyboardOn;
using real_input::KeyLog;
using real_input::run;
using real_input::typeKeys;

// Runs a tool of the display: whether it ended with status 0.
inline bool succeeds(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

inline QString kind() {
    return qEnvironmentVariable("SESSION_KIND");
}

}  // namespace xsession
