/*
 * Takes the store's own TooLarge words, read as UTF-8 by fromStdString.
 */
#include "support/SaveReasons.h"

#include "config/platform/StoreOs.h"

QString tooLargeReason() {
    return QString::fromStdString(storeos::reasonFor(storeos::Refusal::TooLarge));
}
