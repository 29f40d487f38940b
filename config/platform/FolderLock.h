// One board per configuration file, kept by the kernel: a lock on the folder
// the saves write to, free of Qt so that every platform builds and tests it
// on its own (natively and, for Windows, under Wine).
//
// The folder is named by what the system knows it as, not by a path: its
// device and inode on POSIX, its volume serial number and file index on
// Windows. Every environment, every link and every spelling of the path
// meet on one key. The lock is one the system drops when its process ends,
// however it ends, and it leaves no file behind: on POSIX flock() on the
// folder itself; on Windows a mutex in the session's namespace named after
// the key.
//
// FolderLock_unix.cpp and FolderLock_win.cpp hold one platform each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "config/platform/StoreOs.h"

namespace storeos {

class FolderLock {
public:
    enum class State {
        Taken,   // this process holds the folder
        Busy,    // another process holds it
        Failed,  // the system cannot lock it here; error() says why
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Opens `folder`, creating it first when it is missing (a first start
    // must lock the folder its first save will make), and learns its key.
    // When even the key cannot be learned, the key stays empty and the
    // reason is returned; a folder whose key is known but which cannot be
    // opened for the lock fails at tryTake() instead.
    Reason open(const fs::path& folder);

    // One attempt, without waiting. Once Taken, the lock is held until this
    // object or its process ends. On Windows the mutex belongs to the
    // calling thread: a second attempt from the thread that holds it is
    // Taken again, so the process tries from one thread only.
    State tryTake();

    // The folder's identity as text, safe in file, socket and mutex names;
    // the same for every path to the folder. Empty until open() succeeds.
    const std::string& key() const { return m_key; }
    // Why the last open() or tryTake() failed.
    const std::string& error() const { return m_error; }

private:
    // The platform's part: drops the lock and the folder; opens the existing
    // folder and learns its key.
    void release();
    Reason openExisting(const fs::path& folder);

    std::string m_key;
    std::string m_error;
    // The folder's descriptor on POSIX; the mutex's handle on Windows.
    std::intptr_t m_handle = -1;
    bool m_taken = false;
};

}  // namespace storeos
