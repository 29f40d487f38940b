// Windows has no session bus: nothing in the program looks for one.
#include "app/SessionBus.h"

void settleSessionBus() {}

bool sessionBusExpected() {
    return false;
}
