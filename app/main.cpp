// Program entry: the scoreboard window and the event loop.
#include <QApplication>

#include "app/Program.h"
#include "ui/toolkit/services/QtTranslations.h"

using toolkit::loadQtTranslations;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Qt's own buttons ("确定", "取消") in Chinese, as the program's texts are.
    loadQtTranslations();
    return runScoreboard(app);
}
