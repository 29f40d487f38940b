#include "config/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#endif

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace config::detail {

namespace {

// A chain longer than this is taken for a loop, as the kernel does.
const int kMaxLinks = 40;

}  // namespace

QString notRegularReason(const QString& path) {
    return QStringLiteral("\"%1\" is not a regular file.").arg(QDir::toNativeSeparators(path));
}

ResolvedPath resolveLinks(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymbolicLink())
            return {current, {}};
        // Relative targets are taken from the link's own folder.
        current = info.symLinkTarget();
    }
#ifdef Q_OS_UNIX
    return {current, systemReason(ELOOP)};
#else
    return {current, QStringLiteral("Too many levels of symbolic links.")};
#endif
}

#ifdef Q_OS_UNIX

QString systemReason(int error) {
    // strerror speaks the locale Qt set up at start; qt_error_string would
    // give fixed English for a few numbers.
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QString> syncFolder(const QString& folder) {
    // POSIX: a rename or a new entry reaches the disk only once the folder
    // itself is synced.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    std::optional<QString> reason;
    if (::fsync(fd) != 0)
        reason = systemReason(errno);
    ::close(fd);
    return reason;
}

std::optional<QString> makeFolders(const QString& folder) {
    QStringList missing;
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(existing)) {
        missing.prepend(existing);
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    for (const QString& made : missing) {
        if (::mkdir(QFile::encodeName(made).constData(), 0777) != 0 && errno != EEXIST)
            return systemReason(errno);
        if (std::optional<QString> reason = syncFolder(QFileInfo(made).path()))
            return reason;
    }
    return std::nullopt;
}

#endif  // Q_OS_UNIX

#ifdef Q_OS_WIN

QString systemReason(int error) {
    // qt_error_string maps a few numbers as if they were errno values, which
    // Windows codes are not: ask the system for its own text.
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(error), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    const QString text = length != 0 ? QString::fromWCharArray(buffer, int(length)).trimmed()
                                     : QStringLiteral("Windows error %1.").arg(error);
    ::LocalFree(buffer);
    return text;
}

std::optional<QString> syncFolder(const QString&) {
    // NTFS journals renames and new folders itself; a folder cannot be
    // flushed like a file there.
    return std::nullopt;
}

std::optional<QString> makeFolders(const QString& folder) {
    // Should this fail, creating the temporary file inside says why.
    QDir().mkpath(folder);
    return std::nullopt;
}

#endif  // Q_OS_WIN

}  // namespace config::detail
