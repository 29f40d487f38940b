// The store's system calls on POSIX systems.
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "config/platform/StoreOs.h"

namespace storeos {

namespace {

const int kNameAttempts = 100;

// strerror speaks the locale's encoding; reasons travel as UTF-8.
std::string toUtf8(const char* text) {
    const char* codeset = ::nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0)
        return text;
    const iconv_t convert = ::iconv_open("UTF-8", codeset);
    if (convert == iconv_t(-1))
        return text;
    std::string in(text);
    std::string out(in.size() * 4 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t fromLeft = in.size();
    size_t toLeft = out.size();
    const bool done = ::iconv(convert, &from, &fromLeft, &to, &toLeft) != size_t(-1);
    ::iconv_close(convert);
    if (!done)
        return text;
    out.resize(out.size() - toLeft);
    return out;
}

// POSIX: a rename or a new entry reaches the disk only once the folder
// itself is synced.
Reason syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    Reason reason;
    if (::fsync(fd) != 0)
        reason = systemReason(errno);
    ::close(fd);
    return reason;
}

}  // namespace

std::string systemReason(int error) {
    return toUtf8(std::strerror(error));
}

std::string reasonFor(Refusal refusal) {
    switch (refusal) {
        case Refusal::TooLarge:
            return systemReason(EFBIG);
        case Refusal::Folder:
            return systemReason(EISDIR);
        case Refusal::LinkLoop:
            return systemReason(ELOOP);
        case Refusal::ForeignLink:
            // What the kernel itself says where it protects links in
            // shared folders.
            return systemReason(EACCES);
    }
    return systemReason(EINVAL);
}

namespace platform {

bool linkIsTrusted(const fs::path& link) {
    struct stat st {};
    if (::lstat(link.c_str(), &st) != 0)
        return false;
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

bool ownedByUser(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && st.st_uid == ::geteuid();
}

Reason makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    fs::path existing = folder;
    struct stat st {};
    while (::stat(existing.c_str(), &st) != 0) {
        missing.insert(missing.begin(), existing);
        const fs::path parent = existing.parent_path();
        if (parent == existing)
            break;
        existing = parent;
    }
    for (const fs::path& made : missing) {
        if (::mkdir(made.c_str(), 0777) != 0 && errno != EEXIST)
            return systemReason(errno);
        // The new entry survives a power cut only once its parent is synced.
        if (Reason reason = syncFolder(made.parent_path()))
            return reason;
    }
    return std::nullopt;
}

Reason replaceFile(const fs::path& target, std::string_view bytes) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return systemReason(errno);
    if (exists && S_ISDIR(old.st_mode))
        return reasonFor(Refusal::Folder);
    if (exists && !S_ISREG(old.st_mode))
        return notRegularReason();

    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
        temp = temporaryName(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return systemReason(errno);
    }
    if (fd < 0)
        return systemReason(EEXIST);

    const auto fail = [&](int error) -> Reason {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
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
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (written == 0)
            return fail(ENOSPC);
        data += written;
        left -= size_t(written);
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    // What reached the file, not what the writes said.
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return fail(errno);
    if (std::uintmax_t(now.st_size) != bytes.size())
        return fail(EIO);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(errno);
    // The file is replaced: the save has happened. Should the folder's sync
    // fail, the rename may still be lost in a power cut, but the next save
    // syncs the folder again; failing here would tell the operator that a
    // save which did happen did not.
    (void)syncFolder(target.parent_path());
    return std::nullopt;
}

StartRead readFile(const fs::path& target) {
    const auto refuse = [](std::string reason) {
        return StartRead{StartRead::Kind::Refused, {}, std::move(reason)};
    };
    // Non-blocking, so a FIFO or a device cannot hold start-up in open();
    // the type is then checked on what was actually opened. The path holds
    // no link any more; one put there since is refused, not followed.
    const int fd =
        ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // No file, a dangling link, or a Documents that is not a folder:
        // a first start; the first save says what is wrong, if anything.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return refuse(systemReason(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(systemReason(errno));
    if (S_ISDIR(st.st_mode))
        return refuse(reasonFor(Refusal::Folder));
    if (!S_ISREG(st.st_mode))
        return refuse(notRegularReason());
    if (std::uintmax_t(st.st_size) > kMaxFileSize)
        return refuse(tooLargeToOpenReason());

    // Room for one byte more than fstat said tells a file that grew since;
    // it may grow up to one byte over the limit, which then refuses it.
    std::string bytes(size_t(st.st_size) + 1, '\0');
    size_t size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > kMaxFileSize)
                return refuse(tooLargeToOpenReason());
            bytes.resize(std::min<size_t>(2 * size, kMaxFileSize + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return refuse(systemReason(errno));
        }
        if (n == 0)
            break;
        size += size_t(n);
    }
    bytes.resize(size);
    return {StartRead::Kind::Read, std::move(bytes), {}};
}

}  // namespace platform

}  // namespace storeos
