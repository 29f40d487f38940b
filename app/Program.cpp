#include "app/Program.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "config/IniFile.h"
#include "ui/UntMain/UntMain.h"

int runScoreboard(QApplication& app, const std::function<void(Tfrmmain&)>& beforeShow) {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.png")));
    // A desktop has no allowed-orientation setting: the board is landscape
    // because the display is.
    try {
        Tfrmmain board;
        if (beforeShow) {
            beforeShow(board);
        }
        board.show();
        return app.exec();
    } catch (const config::ConfigReadError& error) {
        QMessageBox::critical(
            nullptr, QString(),
            QStringLiteral("Cannot open file \"%1\". %2").arg(error.path, error.reason));
        return 1;
    }
}
