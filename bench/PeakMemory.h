// Peak resident memory of this process; how the system reports it is one
// source per platform.
#pragma once

#include <optional>

namespace bench {

// VmHWM in kilobytes; std::nullopt where the system does not report it.
std::optional<long> peakResidentKb();

// Prints "name: <MB> MB", or "name: not available".
void printPeakMemory(const char* name);

}  // namespace bench
