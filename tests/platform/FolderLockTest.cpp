// The holder's part that is the same on every platform: waiting for its
// word.
#include <chrono>
#include <random>
#include <thread>

#include "tests/platform/FolderLockTest.h"
#include "tests/platform/StoreOsTest.h"

namespace folderlock_test {

// Starts the holder process and polls for its word file for up to 30 seconds; the word stays empty
// if the start fails or no file appears.
Holder::Holder(const fs::path& folder) {
    const fs::path wordFile =
        fs::temp_directory_path() / ("folderlock-word-" + std::to_string(std::random_device()()));
    if (!start(folder, wordFile))
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The holder renames the finished file into place, so once it exists it is complete.
    while (!fs::exists(wordFile) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_word = storeos_test::readAll(wordFile);
    if (!m_word.empty() && m_word.back() == '\n')
        m_word.pop_back();
    std::error_code ignored;
    fs::remove(wordFile, ignored);
}

Holder::~Holder() {
    kill();
}

}  // namespace folderlock_test
