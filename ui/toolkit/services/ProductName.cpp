#include "ui/toolkit/services/ProductName.h"

namespace toolkit {

QString productName() {
    return QString::fromUtf8(SCOREBOARD_NAME_ZH);
}

}  // namespace toolkit
