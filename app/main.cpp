// Program entry: the scoreboard window and the event loop.
#include <QApplication>

#include "app/Program.h"
#include "ui/toolkit/services/QtTranslations.h"

using toolkit::loadQtTranslations;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Qt's own buttons ("OK", "Cancel") in the user's language; a missing
    // translation leaves them in English.
    loadQtTranslations();
    return runScoreboard(app);
}
