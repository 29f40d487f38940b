// The product's Chinese name, the one the operator reads on the board's
// window and in the title of every box (set once in CMake, where the
// version information and the installer take it too).
#pragma once

#include <QString>

namespace toolkit {

QString productName();

}  // namespace toolkit
