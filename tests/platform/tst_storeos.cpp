// The store's platform layer on every platform: what a save writes and
// refuses, what start-up reads and refuses, and the leftovers of a killed save.
#include <doctest.h>

#include "config/platform/StoreOs.h"
#include "tests/platform/StoreOsTest.h"

using namespace storeos_test;
using storeos::kMaxFileSize;
using storeos::StartRead;

// The second save is shorter than the first, 1 byte over 16, so writing into the old file without
// cutting it would leave a tail and fail the second read.
TEST_CASE("a save replaces the file whole and leaves nothing beside it") {
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    // A Reason tests true only when the save failed, so CHECK_FALSE means it succeeded.
    CHECK_FALSE(storeos::saveFile(file, "[SYS]\r\nname1=A\r\n"));
    CHECK(readAll(file) == "[SYS]\r\nname1=A\r\n");
    CHECK_FALSE(storeos::saveFile(file, "x"));
    CHECK(readAll(file) == "x");
    CHECK(entryCount(dir.path()) == 1);
}

TEST_CASE("no save writes what start-up would refuse") {
    const struct {
        const char* name;
        std::uintmax_t size;
        bool saved;
    } rows[] = {
        {"4 MiB less 8 bytes is saved", kMaxFileSize - 8, true},
        {"exactly 4 MiB is saved", kMaxFileSize, true},
        {"one byte over 4 MiB is refused", kMaxFileSize + 1, false},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        TempFolder dir;
        const fs::path file = dir / "config.ini";
        // The old content is there so that a refused save can be shown to have left it alone.
        writeAll(file, "old");
        const std::string bytes(row.size, 'x');
        const storeos::Reason reason = storeos::saveFile(file, bytes);
        // The ! binds before the ==, so this compares "no reason was given" with the expected
        // success.
        CHECK(!reason == row.saved);
        if (reason)
            CHECK(*reason == storeos::reasonFor(storeos::Refusal::TooLarge));
        CHECK(readAll(file) == (row.saved ? bytes : "old"));
        CHECK(entryCount(dir.path()) == 1);
        // Whatever a save wrote, start-up opens.
        const StartRead read = storeos::readStartFile(file);
        // Read is expected in the refused row too, because the 3 bytes of "old" are still there.
        // The middle row makes the limit inclusive on both sides.
        CHECK(read.kind == StartRead::Kind::Read);
    }
}

TEST_CASE("start-up reads a file, a first start, and refuses what it cannot hold") {
    // doctest runs the case again from its top for each subcase, so each one starts with its own
    // folder.
    TempFolder dir;
    SUBCASE("no file is a first start") {
        const StartRead read = storeos::readStartFile(dir / "config.ini");
        CHECK(read.kind == StartRead::Kind::Absent);
    }
    SUBCASE("no Documents folder is a first start") {
        // Here the parent is missing as well, which Windows reports with a different error code
        // than a missing file, and both must count as absent.
        const StartRead read = storeos::readStartFile(dir / "Documents" / "config.ini");
        CHECK(read.kind == StartRead::Kind::Absent);
    }
    SUBCASE("the bytes as they are") {
        // The length is given because the string would otherwise end at the NUL after "a". The
        // line break and the 0xFF byte would expose a text-mode read or a conversion.
        const std::string bytes("a\0b\r\n\xFF", 6);
        writeAll(dir / "config.ini", bytes);
        const StartRead read = storeos::readStartFile(dir / "config.ini");
        CHECK(read.kind == StartRead::Kind::Read);
        CHECK(read.bytes == bytes);
    }
    SUBCASE("one byte over 4 MiB") {
        writeAll(dir / "config.ini", std::string(kMaxFileSize + 1, 'x'));
        const StartRead read = storeos::readStartFile(dir / "config.ini");
        CHECK(read.kind == StartRead::Kind::Refused);
        CHECK(read.reason == "It is larger than 4 MiB.");
    }
}

TEST_CASE("a folder where the file should be is told the same way at start and at a save") {
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    fs::create_directory(file);
    // A file inside gives the case something to lose if a save removed or replaced the folder.
    writeAll(file / "inside", "kept");
    const std::string folder = storeos::reasonFor(storeos::Refusal::Folder);
    const StartRead read = storeos::readStartFile(file);
    CHECK(read.kind == StartRead::Kind::Refused);
    CHECK(read.reason == folder);
    const storeos::Reason saved = storeos::saveFile(file, "x");
    // REQUIRE ends the case here when there is no reason, so the next line never dereferences an
    // empty one.
    REQUIRE(saved);
    CHECK(*saved == folder);
    CHECK(readAll(file / "inside") == "kept");
    CHECK(entryCount(dir.path()) == 1);
}

TEST_CASE("a Documents folder with Chinese characters is created and used") {
    TempFolder dir;
    const fs::path file =
        dir / fs::u8path("users") / fs::u8path("张三") / "Documents" / "config.ini";
    // None of the three folders below dir exists yet, so the save has to create them all. The
    // value's bytes are not valid UTF-8 and must pass through unconverted.
    CHECK_FALSE(storeos::saveFile(file, "name1=\xD5\xC5\xC8\xFD\r\n"));
    CHECK(readAll(file) == "name1=\xD5\xC5\xC8\xFD\r\n");
    const StartRead read = storeos::readStartFile(file);
    CHECK(read.kind == StartRead::Kind::Read);
    CHECK(read.bytes == "name1=\xD5\xC5\xC8\xFD\r\n");
    CHECK(entryCount(file.parent_path()) == 1);
}

TEST_CASE("leftovers of a killed save are removed at the next start, and only ours") {
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    writeAll(file, "kept");
    const std::string prefix = storeos::temporaryPrefix(file);
    CHECK(prefix == ".config.ini.scoreboard-");
    writeAll(dir / (prefix + "a1B2c3"), "left by a kill");
    writeAll(dir / (prefix + "Zz9Yy8"), "left by another");
    // This name differs from ours only in the target's part, so matching on ".scoreboard-" alone
    // would wrongly remove it.
    writeAll(dir / ".other.ini.scoreboard-abcdef", "not ours");
    writeAll(dir / "notes.txt", "not ours");
    // An empty folder could be deleted like a file, so the sweep must look at the entry's type and
    // not just its name.
    fs::create_directory(dir / (prefix + "folder"));
    storeos::removeLeftovers(file);
    CHECK_FALSE(fs::exists(dir / (prefix + "a1B2c3")));
    CHECK_FALSE(fs::exists(dir / (prefix + "Zz9Yy8")));
    CHECK(fs::exists(dir / ".other.ini.scoreboard-abcdef"));
    CHECK(fs::exists(dir / "notes.txt"));
    CHECK(fs::is_directory(dir / (prefix + "folder")));
    CHECK(readAll(file) == "kept");
}

TEST_CASE("temporary names are fresh and carry the prefix") {
    const fs::path target = fs::path("folder") / "config.ini";
    const fs::path one = storeos::temporaryName(target);
    const fs::path two = storeos::temporaryName(target);
    CHECK(one != two);
    // Staying in the target's folder keeps the later rename within one file system.
    CHECK(one.parent_path() == target.parent_path());
    CHECK(one.filename().string().rfind(".config.ini.scoreboard-", 0) == 0);
    // The prefix has 23 characters and the random tail 6, so the whole name has 29.
    CHECK(one.filename().string().size() == std::string(".config.ini.scoreboard-").size() + 6);
}
