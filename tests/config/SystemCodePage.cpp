/*
 * Picks from a Reading the text that fits the code page systemCodePage() reports.
 */
#include "SystemCodePage.h"

#include <QTest>

namespace initest {

QString readHere(const Reading& reading) {
    switch (systemCodePage()) {
        case 65001:
            return reading.utf8;
        case 936:
            return reading.cp936;
        case 1252:
            return reading.cp1252;
        default:
            // qFatal does not return, so no value is needed after the switch.
            qFatal(
                "run the Windows rows in code page 936 or 1252 (LANG=zh_CN.UTF-8 or en_US.UTF-8 "
                "under Wine), not %d",
                systemCodePage());
    }
}

}  // namespace initest
