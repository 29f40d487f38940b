#include "app/Program.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "config/IniFile.h"
#include "ui/UntMain/UntMain.h"

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int runScoreboard(QApplication& app, const std::function<void(Tfrmmain&)>& beforeShow) {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.png")));
#ifdef Q_OS_UNIX
    // Unix: past a file-size limit the system would end the program, and the
    // points of the game in progress with it; ignored, the save fails with
    // its reason like any full disk and the operator is told.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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
