#include "config/AtomicSave.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <QThread>
#endif

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#endif

namespace config::detail {

namespace {

// One attempt; the reason of its failure, if any.
std::optional<QString> saveOnce(const QString& path, const QByteArray& bytes,
                                QFileDevice::FileError* error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return std::nullopt;
    }
    *error = file.error();
    return file.errorString();
}

#ifdef Q_OS_UNIX
// POSIX: the rename reaches the disk only once the folder itself is synced;
// without this a power cut right after a flush may bring back the old file.
std::optional<QString> syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    std::optional<QString> reason;
    if (::fsync(fd) != 0)
        reason = qt_error_string(errno);
    ::close(fd);
    return reason;
}
#endif

}  // namespace

std::optional<QString> saveAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    // A new user's Documents folder may not exist yet. When it cannot be made
    // (a file stands in its place, no rights) the save below fails and says why.
    QDir().mkpath(info.absolutePath());

    QFileDevice::FileError error = QFileDevice::NoError;
    std::optional<QString> reason = saveOnce(path, bytes, &error);
#ifdef Q_OS_WIN
    // Windows: a virus scanner, indexer or editor holding the file briefly
    // refuses the rename with a sharing or access violation. Try again for
    // about 100 ms before giving up.
    for (int attempt = 0; reason && attempt < 5 &&
                          (error == QFileDevice::RenameError || error == QFileDevice::OpenError);
         ++attempt) {
        QThread::msleep(20);
        reason = saveOnce(path, bytes, &error);
    }
#endif
#ifdef Q_OS_UNIX
    if (!reason)
        reason = syncFolder(info.absolutePath());
#endif
    if (!reason)
        return std::nullopt;
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), *reason);
}

}  // namespace config::detail
