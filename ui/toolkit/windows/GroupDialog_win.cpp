#include "ui/toolkit/windows/GroupDialog.h"

namespace toolkit {

// Windows hides an owned window with its owner, never the owner with it; the
// window stays owned by the board there.
void makeGroupDialog(QWidget*) {}

}  // namespace toolkit
