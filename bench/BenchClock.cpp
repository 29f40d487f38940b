/*
 * Boils a run's samples down to a median and a p99, and prints single figures.
 */
#include "BenchClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

Spread spreadOf(QList<std::int64_t> samplesNs) {
    Spread spread;
    if (samplesNs.isEmpty()) {
        return spread;
    }
    std::sort(samplesNs.begin(), samplesNs.end());
    const qsizetype n = samplesNs.size();
    spread.median = n % 2 != 0 ? toMs(samplesNs[n / 2])
                               : (toMs(samplesNs[n / 2 - 1]) + toMs(samplesNs[n / 2])) / 2;
    // With 150 samples, 148.5 rounds up to rank 149, which is index 148 of the sorted list.
    const auto rank = static_cast<qsizetype>(std::ceil(0.99 * static_cast<double>(n)));
    spread.p99 = toMs(samplesNs[std::clamp<qsizetype>(rank - 1, 0, n - 1)]);
    return spread;
}

void printFigure(const char* name, double value, const char* unit) {
    // Flushed at once, so figures already printed survive a later abort.
    std::printf("%s: %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

}  // namespace bench
