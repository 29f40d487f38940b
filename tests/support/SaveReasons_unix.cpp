/*
 * Looks up the system's text for EFBIG by number, whatever errno holds.
 */
#include "support/SaveReasons.h"

#include <cerrno>

QString tooLargeReason() {
    return qt_error_string(EFBIG);
}
