// What opening the folder's lock does on every platform; the system calls
// are in the platform's file.
#include "config/platform/FolderLock.h"

namespace storeos {

FolderLock::~FolderLock() {
    release();
}

Reason FolderLock::open(const fs::path& folder) {
    release();
    m_key.clear();
    m_error.clear();
    if (Reason reason = platform::makeFolders(folder)) {
        m_error = *reason;
        return reason;
    }
    return openExisting(folder);
}

}  // namespace storeos
