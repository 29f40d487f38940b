// POSIX: the folder opened read-only as a directory is both its key (device
// and inode) and the lock (flock on that descriptor). flock belongs to the
// open file, so the kernel drops it when the process ends, and a second
// open of the same folder, in this process or another, is refused while the
// first is held.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "config/platform/FolderLock.h"

namespace storeos {

void FolderLock::release() {
    // Closing the last descriptor of the open file drops its flock.
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
    m_taken = false;
}

Reason FolderLock::openExisting(const fs::path& folder) {
    // Not inherited by the programs the board starts: a child must not keep
    // the lock alive after the board has ended.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        // A folder the user may write but not read cannot be locked; its
        // key still lets a later start find this board.
        m_error = systemReason(errno);
        if (::stat(folder.c_str(), &st) != 0)
            return m_error;
    } else if (::fstat(fd, &st) != 0) {
        m_error = systemReason(errno);
        ::close(fd);
        return m_error;
    }
    m_handle = fd;
    char key[64];
    std::snprintf(key, sizeof key, "%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    m_key = key;
    return std::nullopt;
}

FolderLock::State FolderLock::tryTake() {
    if (m_handle < 0) {
        if (m_error.empty())
            m_error = systemReason(EBADF);
        return State::Failed;
    }
    if (m_taken)
        return State::Taken;
    int result = 0;
    do {
        result = ::flock(int(m_handle), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_taken = true;
        return State::Taken;
    }
    if (errno == EWOULDBLOCK)
        return State::Busy;
    // A file system without flock (some network shares) says ENOLCK,
    // EOPNOTSUPP or, emulating it with record locks, EBADF: no lock here.
    m_error = systemReason(errno);
    return State::Failed;
}

}  // namespace storeos
