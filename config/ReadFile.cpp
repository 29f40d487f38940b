#include "config/ReadFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/FileSystem.h"
#include "config/IniFile.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace config::detail {

namespace {

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw ConfigReadError(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
}

QString tooLargeReason() {
    return QStringLiteral("It is larger than %1 MiB.").arg(kMaxFileSize / (1024 * 1024));
}

QString notRegularFile() {
    // The message around it names the path already.
    return QStringLiteral("It is not a regular file.");
}

}  // namespace

#ifdef Q_OS_UNIX

std::optional<QByteArray> readConfigBytes(const QString& path) {
    // Non-blocking, so a FIFO or a device cannot hold start-up in open();
    // the type is then checked on what was actually opened.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // No file, a dangling link, or a Documents that is not a folder:
        // a first start; the first save says what is wrong, if anything.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        refuse(path, systemReason(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        refuse(path, systemReason(errno));
    if (S_ISDIR(st.st_mode))
        refuse(path, systemReason(EISDIR));
    if (!S_ISREG(st.st_mode))
        refuse(path, notRegularFile());
    if (st.st_size > kMaxFileSize)
        refuse(path, tooLargeReason());

    // Room for one byte more than fstat said tells a file that grew since;
    // it may grow up to one byte over the limit, which then refuses it.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > kMaxFileSize)
                refuse(path, tooLargeReason());
            bytes.resize(qMin<qsizetype>(2 * size, kMaxFileSize + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            refuse(path, systemReason(errno));
        }
        if (n == 0)
            break;
        size += n;
    }
    bytes.truncate(size);
    return bytes;
}

#endif  // Q_OS_UNIX

#ifdef Q_OS_WIN

std::optional<QByteArray> readConfigBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;  // no file, or a dangling link: a first start
    if (!info.isFile())
        refuse(path, notRegularFile());
    if (info.size() > kMaxFileSize)
        refuse(path, tooLargeReason());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        refuse(path, file.errorString());
    if (bytes.size() > kMaxFileSize)
        refuse(path, tooLargeReason());
    return bytes;
}

#endif  // Q_OS_WIN

}  // namespace config::detail
