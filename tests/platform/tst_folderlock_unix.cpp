// The folder lock's POSIX side: the holder as a child process, and the
// spellings a link and a detour give.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/FolderLockTest.h"

// Runs the holder as a child process from the test's own folder, kills and reaps it, and reaches
// one folder by symbolic links and a detour.
extern char** environ;

namespace folderlock_test {

bool Holder::start(const fs::path& folder, const fs::path& wordFile) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "folderlock_holder";
    std::string a0 = program.string(), a1 = folder.string(), a2 = wordFile.string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, a0.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    m_process = pid;
    m_running = true;
    return true;
}

// waitpid returns once the child is gone and leaves no zombie. m_running keeps the destructor from
// signalling a reaped pid, which the system may have given to another process.
void Holder::kill() {
    if (!m_running)
        return;
    ::kill(pid_t(m_process), SIGKILL);
    ::waitpid(pid_t(m_process), nullptr, 0);
    m_running = false;
}

std::vector<fs::path> otherSpellings(const fs::path& folder) {
    const fs::path link = folder.parent_path() / "link-to-documents";
    const fs::path parentLink = folder.parent_path() / "link-to-parent";
    fs::create_directory_symlink(folder, link);
    fs::create_directory_symlink(folder.parent_path(), parentLink);
    fs::create_directories(folder / "sub");
    // The second path has its link above the folder, so resolving just the last part would not be
    // enough.
    return {link, parentLink / folder.filename(), folder / "sub" / ".."};
}

}  // namespace folderlock_test
