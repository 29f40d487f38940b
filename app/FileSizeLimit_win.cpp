#include "app/FileSizeLimit.h"

// A write past a limit fails with ERROR_FILE_TOO_LARGE or ERROR_DISK_FULL;
// nothing ends the process.
void failWritesPastFileSizeLimit() {}
