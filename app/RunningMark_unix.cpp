// Unix: a package manager replaces the file of a running program, so no
// installer needs to find the board.
#include "app/RunningMark.h"

namespace running_mark {

void markProcess() {}

void markWindow(QWidget&) {}

}  // namespace running_mark
