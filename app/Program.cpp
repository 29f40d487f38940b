#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <optional>

#include "app/BringToFront.h"
#include "app/FileSizeLimit.h"
#include "app/FirstFrame.h"
#include "app/KeepAwake.h"
#include "app/RemoteLink.h"
#include "app/SessionBus.h"
#include "app/SingleInstance.h"
#include "config/IniFile.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/services/MessageBoxes.h"

namespace {

// The program's icon, on the board and on any box shown before it: made from
// the logo's raw pixels, since reading even a PNG loads every image plugin.
void setProgramIcon() {
    constexpr int kSide = 64;
    QFile pixels(QStringLiteral(":/logo.rgba"));
    if (!pixels.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = pixels.readAll();
    if (bytes.size() != kSide * kSide * 4)
        return;
    const QImage logo(reinterpret_cast<const uchar*>(bytes.constData()), kSide, kSide,
                      QImage::Format_RGBA8888);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(logo)));
}

}  // namespace

int runScoreboard(QApplication& app, const std::function<void(Tfrmmain&)>& beforeShow) {
    failWritesPastFileSizeLimit();
    settleSessionBus();
    // One board per file: a second start hands over to the first before it
    // reads the file, so it neither reads nor writes nor tidies anything.
    // The lock is on the folder the saves write to, so every name of the
    // file, link or not, meets it.
    const QString configPath = config::defaultConfigPath();
    const QString folder = QFileInfo(config::writtenPath(configPath)).absolutePath();
    SingleInstance instance(folder);
    switch (instance.start()) {
        case SingleInstance::Start::First:
            break;
        case SingleInstance::Start::Unguarded:
            // Never two boards unnoticed: the operator is told, and the
            // board runs only if its file can be opened below.
            setProgramIcon();
            toolkit::showErrorBox(
                nullptr, QStringLiteral("Cannot lock folder \"%1\". %2\nA board started again "
                                        "on the same file may not be noticed.")
                             .arg(QDir::toNativeSeparators(folder), instance.lockError()));
            break;
        case SingleInstance::Start::Answered:
            return 0;
        case SingleInstance::Start::Silent:
            setProgramIcon();
            toolkit::showErrorBox(nullptr,
                                  QStringLiteral("这个配置文件的记分牌已经在运行，但没有响应。"));
            return 1;
    }
    // The file is opened before any window exists: one that cannot be read
    // ends the run here, and the board is never made.
    std::unique_ptr<config::IniFile> store;
    try {
        store = std::make_unique<config::IniFile>(configPath);
    } catch (const config::ConfigReadError& error) {
        setProgramIcon();
        toolkit::showErrorBox(nullptr, QString::fromStdString(error.what()));
        return 1;
    }
    Tfrmmain board(std::move(store));
    // Off by default: with the switch off it opens no socket and writes
    // nothing.
    new RemoteLink(board);
    if (beforeShow) {
        beforeShow(board);
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &board, [&board] {
        board.makeReadyToScore();
        bringToFront(board);
    });
    // The display stays awake from the board's first frame until quit.
    std::optional<KeepAwake> awake;
    afterFirstFrame(board, [&awake] {
        setProgramIcon();
        awake.emplace();
    });
    board.show();
    return app.exec();
}
