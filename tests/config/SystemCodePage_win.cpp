/*
 * Asks Windows for the current ANSI code page at each call.
 */
#include <windows.h>

#include "SystemCodePage.h"

namespace initest {

int systemCodePage() {
    return int(GetACP());
}

}  // namespace initest
