#include "config/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "config/FileSystem.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <QThread>
#endif

namespace config::detail {

namespace {

// A fresh name for our temporary file beside the target.
QString temporaryName(const QString& target) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = temporaryPrefix(target);
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return QFileInfo(target).absoluteDir().filePath(name);
}

const int kNameAttempts = 100;

#ifdef Q_OS_UNIX

// Writes the bytes to a new temporary file beside `target`, syncs it, checks
// its size and renames it over `target`; any failure removes it again.
std::optional<QString> replaceFile(const QString& target, const QByteArray& bytes) {
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return systemReason(errno);
    if (exists && !S_ISREG(old.st_mode))
        return notRegularReason(target);

    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
        tempName = QFile::encodeName(temporaryName(target));
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return systemReason(errno);
    }
    if (fd < 0)
        return systemReason(EEXIST);

    const auto fail = [&](int error) -> std::optional<QString> {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempName.constData());
        return systemReason(error);
    };
    if (exists) {
        // The new file keeps the old one's permissions and, where the system
        // allows it (run as root on a user's file), its owner.
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(errno);
        if (old.st_uid != ::geteuid() && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; anyone else saving another
            // user's file in a folder they may write to becomes its owner,
            // as any editor's save would make them. Not a failed save.
        }
    }
    // Unbuffered, and on after a short write: a full disk shows as an error
    // number on the next write, never as a silently shorter file.
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (written == 0)
            return fail(ENOSPC);
        data += written;
        left -= written;
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return fail(errno);
    if (now.st_size != bytes.size())
        return fail(EIO);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return fail(errno);
    if (::rename(tempName.constData(), targetName.constData()) != 0)
        return fail(errno);
    return syncFolder(QFileInfo(target).absolutePath());
}

#endif  // Q_OS_UNIX

#ifdef Q_OS_WIN

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

std::optional<QString> replaceFile(const QString& target, const QByteArray& bytes) {
    const std::wstring targetName = wide(target);
    const DWORD attributes = ::GetFileAttributesW(targetName.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return notRegularReason(target);

    std::wstring tempName;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < kNameAttempts; ++attempt) {
        tempName = wide(temporaryName(target));
        file = ::CreateFileW(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return systemReason(int(::GetLastError()));
    }
    if (file == INVALID_HANDLE_VALUE)
        return systemReason(ERROR_FILE_EXISTS);

    const auto fail = [&](DWORD error) -> std::optional<QString> {
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
        ::DeleteFileW(tempName.c_str());
        return systemReason(int(error));
    };
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr))
            return fail(::GetLastError());
        if (written == 0)
            return fail(ERROR_DISK_FULL);
        data += written;
        left -= written;
    }
    if (!::FlushFileBuffers(file))
        return fail(::GetLastError());
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size))
        return fail(::GetLastError());
    if (size.QuadPart != bytes.size())
        return fail(ERROR_WRITE_FAULT);
    const BOOL closed = ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (!closed)
        return fail(::GetLastError());
    // A virus scanner, indexer or editor holding the file briefly refuses the
    // replacement with a sharing or access violation: try again for about 100 ms.
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(tempName.c_str(), targetName.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return std::nullopt;
        const DWORD error = ::GetLastError();
        const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                          error == ERROR_LOCK_VIOLATION;
        if (!busy || attempt == 5)
            return fail(error);
        QThread::msleep(20);
    }
}

#endif  // Q_OS_WIN

}  // namespace

QString temporaryPrefix(const QString& target) {
    return u'.' + QFileInfo(target).fileName() + QStringLiteral(".scoreboard-");
}

std::optional<QString> saveAtomically(const QString& path, const QByteArray& bytes) {
    const auto failed = [&](const QString& reason) {
        return QStringLiteral("Cannot create file \"%1\". %2")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    };
    // Through a link the file that changes is its target, saved in the
    // target's folder; the link itself stays.
    const ResolvedPath target = resolveLinks(path);
    if (!target.loopReason.isEmpty())
        return failed(target.loopReason);
    // A new user's Documents folder may not exist yet.
    if (std::optional<QString> reason = makeFolders(QFileInfo(target.path).absolutePath()))
        return failed(*reason);
    if (std::optional<QString> reason = replaceFile(target.path, bytes))
        return failed(*reason);
    return std::nullopt;
}

void removeLeftovers(const QString& path) {
    const QFileInfo target(resolveLinks(path).path);
    const QString prefix = temporaryPrefix(target.filePath());
    const QDir folder = target.absoluteDir();
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A crash's leftover is a full copy of an older file. Should it not
        // go, the next start tries again; nothing the operator must act on.
        if (!entry.isSymbolicLink() && entry.isFile() && entry.fileName().startsWith(prefix))
            QFile::remove(entry.absoluteFilePath());
    }
}

}  // namespace config::detail
