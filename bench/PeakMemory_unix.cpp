#include <QFile>

#include "PeakMemory.h"

namespace bench {

std::optional<long> peakResidentKb() {
    // The kernel keeps the high-water mark of the resident set in
    // /proc/self/status as "VmHWM:   12345 kB"; a system without /proc
    // reports nothing.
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
}

}  // namespace bench
