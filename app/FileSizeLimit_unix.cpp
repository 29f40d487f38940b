/*
 * Ignores SIGXFSZ process-wide, so an oversized write returns EFBIG instead.
 */
#include "app/FileSizeLimit.h"

#include <csignal>

void failWritesPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}
