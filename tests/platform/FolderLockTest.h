// Helpers for the folder lock's tests: another process that holds the lock,
// and the spellings of one folder, each platform with its own (the rest of
// the cases are the same everywhere).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace folderlock_test {

namespace fs = std::filesystem;

// folderlock_holder, beside the test, started on `folder`: it tries the lock
// once and says "taken", "busy" or "failed: <reason>", then keeps whatever
// it has until it is killed.
class Holder {
public:
    explicit Holder(const fs::path& folder);
    ~Holder();
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    // Its word, once said (waits up to 30 s; empty when it never spoke).
    const std::string& word() const { return m_word; }
    // Ends it at once, as a crash or kill -9 would, and waits until it is gone.
    void kill();

private:
    // The platform's part: starts the holder, which writes its word to
    // `wordFile`; whether it started.
    bool start(const fs::path& folder, const fs::path& wordFile);

    std::intptr_t m_process = 0;
    bool m_running = false;
    std::string m_word;
};

// Other paths to `folder`, which exists: through a link, another case, other
// separators, a detour through a subfolder. Makes what they need beside it.
std::vector<fs::path> otherSpellings(const fs::path& folder);

}  // namespace folderlock_test
