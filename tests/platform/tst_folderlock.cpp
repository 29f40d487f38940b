// The lock that keeps one board per folder, tested without Qt: the same
// cases natively and, in the Windows tree, under Wine. Another board is
// another process (folderlock_holder), killed the hard way.
#include <doctest.h>

#include <chrono>
#include <thread>

#include "config/platform/FolderLock.h"
#include "tests/platform/FolderLockTest.h"
#include "tests/platform/StoreOsTest.h"

using folderlock_test::Holder;
using storeos::FolderLock;
using storeos_test::TempFolder;
namespace fs = std::filesystem;

namespace {

// The system drops a dead process's lock as the process ends; allow it a
// moment to be seen.
bool takenWithin(FolderLock& lock, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (lock.tryTake() == FolderLock::State::Taken)
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

TEST_CASE("every spelling of a folder gives the same key, another folder another") {
    TempFolder dir;
    const fs::path folder = dir / "Documents";
    fs::create_directories(folder);
    fs::create_directories(dir / "Other");
    FolderLock lock;
    REQUIRE_FALSE(lock.open(folder));
    REQUIRE_FALSE(lock.key().empty());
    for (const fs::path& spelling : folderlock_test::otherSpellings(folder)) {
        CAPTURE(spelling.string());
        FolderLock other;
        REQUIRE_FALSE(other.open(spelling));
        CHECK(other.key() == lock.key());
    }
    FolderLock other;
    REQUIRE_FALSE(other.open(dir / "Other"));
    CHECK(other.key() != lock.key());
    // Safe in socket, pipe and mutex names.
    CHECK(lock.key().find_first_not_of("0123456789abcdef-") == std::string::npos);
}

TEST_CASE("a held folder is refused to every other process and spelling until its holder ends") {
    TempFolder dir;
    const fs::path folder = dir / "Documents";
    fs::create_directories(folder);
    const std::vector<fs::path> spellings = folderlock_test::otherSpellings(folder);
    REQUIRE_FALSE(spellings.empty());

    Holder first(folder);
    REQUIRE(first.word() == "taken");
    for (const fs::path& spelling : spellings) {
        CAPTURE(spelling.string());
        Holder second(spelling);
        CHECK(second.word() == "busy");
        FolderLock here;
        REQUIRE_FALSE(here.open(spelling));
        CHECK(here.tryTake() == FolderLock::State::Busy);
    }

    // Killed, the holder leaves nothing that stops the next one.
    first.kill();
    FolderLock here;
    REQUIRE_FALSE(here.open(spellings.back()));
    CHECK(takenWithin(here, std::chrono::seconds(10)));
    CHECK(Holder(folder).word() == "busy");
}

TEST_CASE("a lock ends with its object") {
    TempFolder dir;
    {
        FolderLock lock;
        REQUIRE_FALSE(lock.open(dir.path()));
        REQUIRE(lock.tryTake() == FolderLock::State::Taken);
        CHECK(Holder(dir.path()).word() == "busy");
    }
    CHECK(Holder(dir.path()).word() == "taken");
}

TEST_CASE("a missing folder is made before it is locked") {
    TempFolder dir;
    const fs::path folder = dir / "home" / "Documents";
    FolderLock lock;
    REQUIRE_FALSE(lock.open(folder));
    CHECK(fs::is_directory(folder));
    CHECK(lock.tryTake() == FolderLock::State::Taken);
    CHECK(Holder(folder).word() == "busy");
}

TEST_CASE("a folder that cannot be made fails with the system's reason") {
    TempFolder dir;
    storeos_test::writeAll(dir / "file", "x");
    FolderLock lock;
    const storeos::Reason reason = lock.open(dir / "file" / "Documents");
    REQUIRE(reason);
    CHECK_FALSE(reason->empty());
    CHECK(lock.key().empty());
    CHECK(lock.tryTake() == FolderLock::State::Failed);
    CHECK(lock.error() == *reason);
}
