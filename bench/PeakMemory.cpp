#include "PeakMemory.h"

#include <QFile>
#include <cstdio>

namespace bench {

std::optional<long> peakResidentKb() {
#ifdef Q_OS_LINUX
    // Linux only: the kernel keeps the high-water mark of the resident set
    // in /proc/self/status as "VmHWM:   12345 kB".
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            bool ok = false;
            const long kb = line.mid(6).trimmed().split(' ').value(0).toLong(&ok);
            return ok ? std::optional<long>(kb) : std::nullopt;
        }
    }
    return std::nullopt;
#else
    return std::nullopt;
#endif
}

void printPeakMemory(const char* name) {
    if (const auto kb = peakResidentKb()) {
        std::printf("%s: %.1f MB\n", name, static_cast<double>(*kb) / 1024.0);
    } else {
        std::printf("%s: not available\n", name);
    }
    std::fflush(stdout);
}

}  // namespace bench
