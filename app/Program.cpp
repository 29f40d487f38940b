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
    // The file is opened before any window exists: one that cannot be read
    // ends the run here, and the board is never made.
    std::unique_ptr<config::IniFile> store;
    try {
        store = std::make_unique<config::IniFile>(config::defaultConfigPath());
    } catch (const config::ConfigReadError& error) {
        QMessageBox::critical(
            nullptr, QString(),
            QStringLiteral("Cannot open file \"%1\". %2").arg(error.path, error.reason));
        return 1;
    }
    Tfrmmain board(std::move(store));
    if (beforeShow) {
        beforeShow(board);
    }
    board.show();
    return app.exec();
}
