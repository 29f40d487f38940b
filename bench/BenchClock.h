// Clocks and figures shared by the benchmarks.
#pragma once

#include <QList>
#include <chrono>
#include <cstdint>

namespace bench {

// Monotonic nanoseconds, for intervals inside one process.
inline std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Wall-clock nanoseconds since the epoch, comparable with the launching
// shell's `date +%s%N`.
inline std::int64_t wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

inline double toMs(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

// Median and 99th percentile (nearest rank) of a set of samples.
struct Spread {
    double median = 0;
    double p99 = 0;
};
Spread spreadOf(QList<std::int64_t> samplesNs);

// Prints one figure as "name: value unit" on standard output.
void printFigure(const char* name, double value, const char* unit);

}  // namespace bench
