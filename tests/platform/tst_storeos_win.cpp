// The platform layer's Windows side, run under Wine: each case shows the
// reason, the old file kept byte for byte, and the next save writing
// everything.
#include <doctest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "config/platform/StoreOs.h"
#include "tests/platform/StoreOsTest.h"

using namespace storeos_test;

namespace {

// The file must exist, since a failed query returns INVALID_FILE_ATTRIBUTES, in which every flag
// reads as set.
DWORD attributesOf(const fs::path& file) {
    return ::GetFileAttributesW(file.c_str());
}

// The next save after a failed one writes everything that is pending.
void nextSaveWritesAll(const fs::path& file) {
    // Callers must first lift whatever blocked the earlier save, by clearing the attribute,
    // closing the handle or failing only on size.
    CHECK_FALSE(storeos::saveFile(file, "[SYS]\r\nname1=new\r\nname2=pending\r\n"));
    CHECK(readAll(file) == "[SYS]\r\nname1=new\r\nname2=pending\r\n");
}

}  // namespace

TEST_CASE("the reason comes from the system's message table") {
    // ERROR_ACCESS_DENIED is 5, so this text would be the fallback for a code the table does not
    // know.
    CHECK(storeos::systemReason(ERROR_ACCESS_DENIED) != "Windows error 5.");
    CHECK_FALSE(storeos::systemReason(ERROR_ACCESS_DENIED).empty());
    CHECK(storeos::systemReason(ERROR_DISK_FULL) != storeos::systemReason(ERROR_ACCESS_DENIED));
    // No trailing line break from the table.
    CHECK(storeos::systemReason(ERROR_DISK_FULL).back() != '\n');
    // A code without text says its number.
    CHECK(storeos::systemReason(0x2000FFFF) == "Windows error 536936447.");
}

TEST_CASE("a replaced file keeps its attributes") {
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    writeAll(file, "old");
    REQUIRE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    CHECK_FALSE(storeos::saveFile(file, "new"));
    CHECK(readAll(file) == "new");
    // A newly created file is not hidden unless asked for, so this flag can only have been carried
    // over from the old file.
    CHECK((attributesOf(file) & FILE_ATTRIBUTE_HIDDEN) != 0);
    CHECK((attributesOf(file) & FILE_ATTRIBUTE_ARCHIVE) != 0);
    CHECK(entryCount(dir.path()) == 1);
}

TEST_CASE("a read-only file fails at once with the system's reason") {
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    writeAll(file, "old");
    REQUIRE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto start = std::chrono::steady_clock::now();
    // Wine reports a busy file as access denied too, so the error code alone cannot decide whether
    // a retry makes sense.
    const storeos::Reason reason = storeos::saveFile(file, "new");
    const auto took = std::chrono::steady_clock::now() - start;
    REQUIRE(reason);
    CHECK(*reason == storeos::systemReason(ERROR_ACCESS_DENIED));
    // Not retried as if the file were busy.
    CHECK(took < std::chrono::milliseconds(200));
    CHECK(readAll(file) == "old");
    CHECK(entryCount(dir.path()) == 1);
    // The attribute would make the next save fail in the same way, so it is cleared first.
    REQUIRE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    nextSaveWritesAll(file);
}

TEST_CASE("a file held open without delete sharing is retried for a bounded time") {
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    writeAll(file, "old");
    // Others may read and write the file while this handle is open, but replacing it needs delete
    // access, which the sharing mode leaves out. The caller closes the handle.
    const auto hold = [&] {
        return ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    SUBCASE("held all along: the reason after about a second") {
        const HANDLE held = hold();
        REQUIRE(held != INVALID_HANDLE_VALUE);
        const auto start = std::chrono::steady_clock::now();
        const storeos::Reason reason = storeos::saveFile(file, "new");
        // The handle is closed right after the time is taken and before any REQUIRE, which would
        // leave the case with the file still held.
        const auto took = std::chrono::steady_clock::now() - start;
        ::CloseHandle(held);
        REQUIRE(reason);
        // Windows says sharing violation, Wine access denied.
        const bool systemsWords = *reason == storeos::systemReason(ERROR_SHARING_VIOLATION) ||
                                  *reason == storeos::systemReason(ERROR_ACCESS_DENIED);
        CHECK(systemsWords);
        // The lower bound shows that the save did retry, and the upper one that it gives up, with
        // room for a slow machine.
        CHECK(took >= std::chrono::milliseconds(500));
        CHECK(took < std::chrono::seconds(5));
        CHECK(readAll(file) == "old");
        CHECK(entryCount(dir.path()) == 1);
        nextSaveWritesAll(file);
    }
    SUBCASE("let go during the retries: the save goes through") {
        // The file is held before the thread starts, so the save cannot get in first.
        const HANDLE held = hold();
        REQUIRE(held != INVALID_HANDLE_VALUE);
        std::thread release([held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ::CloseHandle(held);
        });
        // The handle is let go after 150 ms, well within the 500 ms that the other subcase
        // requires the retries to last.
        const storeos::Reason reason = storeos::saveFile(file, "new");
        // Destroying a thread that was not joined ends the program.
        release.join();
        CHECK_FALSE(reason);
        CHECK(readAll(file) == "new");
        CHECK(entryCount(dir.path()) == 1);
    }
}

TEST_CASE("a full disk fails the save with the system's reason") {
    // tests/platform/full_drive.sh maps a 64 KiB tmpfs as drive T: before
    // this test and writes what it did into the state file.
    const char* statePath = std::getenv("STOREOS_FULL_DRIVE_STATE");
    // An unset variable gives an empty state, which skips the case just like a state that does not
    // begin with "T:".
    const std::string state = statePath ? readAll(fs::u8path(statePath)) : "";
    if (state.rfind("T:", 0) != 0) {
        MESSAGE("no small drive to fill, the full disk is not tested: "
                << (state.empty() ? "no state file" : state));
        return;
    }
    // The backslash makes this the drive's root; "T:" alone would mean the current folder on that
    // drive.
    const fs::path file = fs::path(L"T:\\") / "config.ini";
    std::error_code ignored;
    // The drive is not a TempFolder, so a file from an earlier run may still be there. The error
    // code keeps a failed removal from throwing.
    fs::remove(file, ignored);
    writeAll(file, "old");
    // 256 KiB is four times the drive's size but far below the 4 MiB limit, so the disk is what
    // refuses it.
    const storeos::Reason reason = storeos::saveFile(file, std::string(256 * 1024, 'x'));
    REQUIRE(reason);
    CHECK(*reason == storeos::systemReason(ERROR_DISK_FULL));
    CHECK(readAll(file) == "old");
    // The partly written temporary file must be gone, which also frees the space the next save
    // needs.
    CHECK(entryCount(fs::path(L"T:\\")) == 1);
    nextSaveWritesAll(file);
    fs::remove(file, ignored);
}
