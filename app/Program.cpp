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
#include "app/RunningMark.h"
#include "app/SessionBus.h"
#include "app/SingleInstance.h"
#include "config/ConfigReadError.h"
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
            // The box had the keyboard; with no window manager it would go
            // nowhere when the box closes.
            bringLabelledBoardToFront(instance.serverName());
            return 1;
        case SingleInstance::Start::Unreachable:
            // The board runs but cannot be asked to come forward: the
            // operator is told so, and this start hands it the keyboard
            // itself where it can find the board's window.
            setProgramIcon();
            toolkit::showInfoBox(nullptr, QStringLiteral("这个配置文件的记分牌已经在运行。"));
            bringLabelledBoardToFront(instance.serverName());
            return 0;
    }
    // From here on this process is the board an installer must end first.
    running_mark::markProcess();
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
    afterFirstFrame(board, [&awake, &board, &instance] {
        setProgramIcon();
        awake.emplace();
        // A later start that cannot reach the board still finds its window.
        labelBoardWindow(board, instance.serverName());
        running_mark::markWindow(board);
    });
    board.show();
    return app.exec();
}
