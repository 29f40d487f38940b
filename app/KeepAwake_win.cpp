// Windows: the thread's execution state asks for the display and the system
// to stay on; ES_CONTINUOUS alone hands them back.
#include <windows.h>

#include "app/KeepAwake.h"

struct KeepAwake::State {};

KeepAwake::KeepAwake() {
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
}

KeepAwake::~KeepAwake() {
    SetThreadExecutionState(ES_CONTINUOUS);
}
