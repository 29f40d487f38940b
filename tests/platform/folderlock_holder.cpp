// Another board, as far as the folder lock can tell: takes the lock on the
// folder given, writes its word to the file given ("taken", "busy" or
// "failed: <reason>", then a line break) and keeps what it has until killed.
//   folderlock_holder <folder> <word file>
#include <chrono>
#include <fstream>
#include <thread>

#include "config/platform/FolderLock.h"

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    storeos::FolderLock lock;
    std::string word;
    if (const storeos::Reason reason = lock.open(argv[1])) {
        word = "failed: " + *reason;
    } else {
        switch (lock.tryTake()) {
            case storeos::FolderLock::State::Taken:
                word = "taken";
                break;
            case storeos::FolderLock::State::Busy:
                word = "busy";
                break;
            case storeos::FolderLock::State::Failed:
                word = "failed: " + lock.error();
                break;
        }
    }
    // Written beside and renamed, so the test never reads half a word.
    const std::string file = argv[2];
    {
        std::ofstream out(file + ".part", std::ios::binary);
        out << word << '\n';
    }
    std::filesystem::rename(file + ".part", file);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
