/*
 * Prints the peak in units of 1024 kB, so 20480 kB reads as 20.0 MB.
 */
#include "PeakMemory.h"

#include <cstdio>

namespace bench {

void printPeakMemory(const char* name) {
    if (const auto kb = peakResidentKb()) {
        std::printf("%s: %.1f MB\n", name, static_cast<double>(*kb) / 1024.0);
    } else {
        std::printf("%s: not available\n", name);
    }
    std::fflush(stdout);
}

}  // namespace bench
