#include "PeakMemory.h"

namespace bench {

// The figures are taken on Linux (scripts/bench.sh); a Windows build of the
// benchmarks reports none.
std::optional<long> peakResidentKb() {
    return std::nullopt;
}

}  // namespace bench
