// Program entry: create the scoreboard window and run the event loop.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "config/IniFile.h"
#include "ui/UntMain/UntMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.png")));
    // A desktop has no allowed-orientation setting: the board is landscape
    // because the display is.
    try {
        Tfrmmain board;
        board.show();
        return app.exec();
    } catch (const config::ConfigReadError& error) {
        QMessageBox::critical(
            nullptr, QString(),
            QStringLiteral("Cannot open file \"%1\". %2").arg(error.path, error.reason));
        return 1;
    }
}
