// The words a save refused for its size ends with, as each platform says
// it: one source per platform.
#pragma once

#include <QString>

// On Linux the kernel's own for a file grown too large (EFBIG); on Windows,
// which has no such error of its own, the store's choice for it.
QString tooLargeReason();
