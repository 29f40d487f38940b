/*
 * Reports UTF-8 as the code page, whatever the locale.
 */
#include "SystemCodePage.h"

namespace initest {

int systemCodePage() {
    return 65001;
}

}  // namespace initest
