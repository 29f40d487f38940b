// Program entry: the scoreboard window and the event loop.
#include <QApplication>

#include "app/Program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return runScoreboard(app);
}
