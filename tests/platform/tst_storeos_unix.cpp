// The platform layer's POSIX side: each step of a save seen under strace
// (and broken by it), and links and leftovers that belong to someone else.
#include <doctest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <vector>

#include "config/platform/StoreOs.h"
#include "tests/platform/StoreOsTest.h"

using namespace storeos_test;
using storeos::StartRead;

namespace {

// The shell returns a nonzero status when it finds no such command, so a missing strace gives
// false, and the cases that need it report that and return.
bool haveStrace() {
    return std::system("strace -V >/dev/null 2>&1") == 0;
}

struct Traced {
    std::string trace;   // strace's log of the save's calls
    std::string output;  // the driver's "ok" or reason per save
};

// Runs the save driver under strace with the extra options (a fault to
// inject), saving each text in turn as `file`.
Traced traceSaves(const fs::path& file, const std::vector<std::string>& texts,
                  const std::string& inject) {
    // Both files lie beside the target while the driver runs, so they must be gone again before a
    // caller counts the folder's entries.
    const fs::path log = file.parent_path() / "strace.log";
    const fs::path out = file.parent_path() / "driver.out";
    // LeakSanitizer cannot work under ptrace; the rest of a sanitizer build does.
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -o '" +
                          log.string() +
                          "' -e trace=openat,write,fsync,fstat,newfstatat,rename,renameat,"
                          "renameat2,close " +
                          inject + " '" STOREOS_SAVE_DRIVER "' '" + file.string() + "'";
    // All texts go to one run of the driver, so later saves share the process, and any state it
    // keeps, with earlier ones. The quotes hold each text together as one argument.
    for (const std::string& text : texts)
        command += " '" + text + "'";
    command += " >'" + out.string() + "' 2>/dev/null";
    // strace passes on the driver's exit status, so the driver has to exit with 0 even when an
    // injected fault fails a save. The outcome of each save is read from its output instead.
    REQUIRE(std::system(command.c_str()) == 0);
    Traced traced{readAll(log), readAll(out)};
    fs::remove(log);
    fs::remove(out);
    return traced;
}

// The position of the first line after `from` that matches, or npos.
size_t findCall(const std::string& trace, const std::string& pattern, size_t from) {
    const std::regex re(pattern);
    std::smatch match;
    // `from` may be npos from an earlier miss. Clamping it leaves an empty rest instead of making
    // substr throw, so one missing step makes all searches chained after it return npos too.
    const std::string rest = trace.substr(std::min(from, trace.size()));
    if (!std::regex_search(rest, match, re))
        return std::string::npos;
    // The match position counts from the start of `rest`. With `from` at 100 and a match at 20,
    // the call stands at 120 in the whole trace.
    return from + size_t(match.position(0));
}

}  // namespace

TEST_CASE(
    "the first save after start: written, file synced, size checked, renamed, folder synced") {
    if (!haveStrace()) {
        MESSAGE("strace is not installed: the order of the save's calls is not checked");
        return;
    }
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    writeAll(file, "old");
    const Traced traced = traceSaves(file, {"name1=A"}, "");
    CHECK(traced.output == "ok\n");
    CHECK(readAll(file) == "name1=A");
    const std::string& t = traced.trace;
    INFO(t);
    // The temporary file's descriptor, as open returned it.
    const std::regex openRe(
        R"(openat\(AT_FDCWD, "[^"]*/\.config\.ini\.scoreboard-\w{6}", O_WRONLY\|O_CREAT\|O_EXCL\|O_CLOEXEC, 0666\)\s+= (\d+))");
    std::smatch opened;
    REQUIRE(std::regex_search(t, opened, openRe));
    // The number is built into the next three patterns, so the write, the sync and the size check
    // must all act on the temporary file itself and not on some other descriptor.
    const std::string fd = opened[1];
    const size_t open = size_t(opened.position(0));
    // From here each search starts where the one before it matched, so finding every step also
    // proves their order.
    const size_t write = findCall(t, R"(write\()" + fd + R"(, "name1=A", 7\)\s+= 7)", open);
    const size_t fileSync = findCall(t, R"(fsync\()" + fd + R"(\)\s+= 0)", write);
    // The C library may carry out fstat through either system call, so both names are accepted.
    const size_t sizeCheck = findCall(t, R"((fstat\(|newfstatat\())" + fd + R"(, )", fileSync);
    const size_t rename =
        findCall(t, R"(rename(at2?)?\(.*\.config\.ini\.scoreboard-\w{6}".*config\.ini"[^\n]*= 0)",
                 sizeCheck);
    // The new name is an entry of the folder, which syncing the file does not cover, so the folder
    // is opened after the rename to be synced itself.
    const size_t folderOpen = findCall(t,
                                       R"(openat\(AT_FDCWD, ")" + dir.path().string() +
                                           R"(", O_RDONLY\|O_CLOEXEC\|O_DIRECTORY\)\s+= \d+)",
                                       rename);
    const size_t folderSync = findCall(t, R"(fsync\(\d+\)\s+= 0)", folderOpen);
    // CHECK goes on after a failure, so the first one reported names the missing step and those
    // below it follow from that.
    CHECK(write != std::string::npos);
    CHECK(fileSync != std::string::npos);
    CHECK(sizeCheck != std::string::npos);
    CHECK(rename != std::string::npos);
    CHECK(folderOpen != std::string::npos);
    CHECK(folderSync != std::string::npos);
}

TEST_CASE("a broken step of the save fails it and keeps the old file, until the rename") {
    if (!haveStrace()) {
        MESSAGE("strace is not installed: faults are not injected");
        return;
    }
    // strace's when=N picks the Nth call of that kind. For fsync, 1 is the temporary file's and 2
    // is the folder's; for write, 1 is the data.
    const struct {
        const char* name;
        const char* inject;
        bool saved;
        // The line the driver is expected to print: the system's words for the fault, or "ok" when
        // the save goes through.
        std::string reason;
    } rows[] = {
        // The write claims all 7 bytes, but none reach the file: only the
        // size check can tell.
        {"a write that claims more than it wrote is caught by the size check",
         "-e inject=write:retval=7:when=1", false, storeos::systemReason(EIO)},
        {"a failed sync of the file fails the save", "-e inject=fsync:error=EIO:when=1", false,
         storeos::systemReason(EIO)},
        {"a failed rename fails the save", "-e inject=rename,renameat,renameat2:error=EXDEV:when=1",
         false, storeos::systemReason(EXDEV)},
        {"a failed sync of the folder after the rename does not fail the save",
         "-e inject=fsync:error=EIO:when=2", true, "ok"},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        TempFolder dir;
        const fs::path file = dir / "config.ini";
        writeAll(file, "old");
        const Traced traced = traceSaves(file, {"name1=A"}, row.inject);
        CHECK(traced.output == row.reason + "\n");
        // Once the rename is done the new text is in place, so the last row expects "name1=A" and
        // "ok" although the folder's sync failed.
        CHECK(readAll(file) == (row.saved ? "name1=A" : "old"));
        // A failed save must also take its temporary file away, or there would be two entries.
        CHECK(entryCount(dir.path()) == 1);
    }
}

TEST_CASE("after a failed folder sync the next save syncs the folder again") {
    if (!haveStrace()) {
        MESSAGE("strace is not installed: the folder's sync is not traced");
        return;
    }
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    // The syncs run file, folder, file, folder, so when=2 breaks the folder's sync of the first
    // save only.
    const Traced traced = traceSaves(file, {"one", "two"}, "-e inject=fsync:error=EIO:when=2");
    CHECK(traced.output == "ok\nok\n");
    CHECK(readAll(file) == "two");
    // The second save's rename is followed by a sync of the folder that worked.
    const size_t secondWrite = traced.trace.find("write(", traced.trace.find("write(") + 1);
    // The inner find gives the first write and the + 1 steps past it. Starting at the second keeps
    // the first save's rename from matching below.
    REQUIRE(secondWrite != std::string::npos);
    const size_t rename = findCall(traced.trace, R"(rename(at2?)?\([^\n]*= 0)", secondWrite);
    const size_t folderOpen =
        findCall(traced.trace, R"(O_RDONLY\|O_CLOEXEC\|O_DIRECTORY\)\s+= \d+)", rename);
    CHECK(rename != std::string::npos);
    // An injected failure is logged with -1, so only a sync that worked matches. If the folder was
    // never opened, folderOpen is npos and this fails as well.
    CHECK(findCall(traced.trace, R"(fsync\(\d+\)\s+= 0)", folderOpen) != std::string::npos);
}

TEST_CASE("links and leftovers of another user, with a root-run board") {
    // Giving files to another user needs root.
    if (::geteuid() != 0) {
        MESSAGE("not run as root: links of another user are not tested");
        return;
    }
    // An unused user id stands for the other user, owner of the Documents folder.
    const uid_t other = 12345;
    TempFolder dir;
    const fs::path documents = dir / "Documents";
    const fs::path secret = dir / "secret";
    fs::create_directory(documents);
    writeAll(secret, "root only");
    ::chmod(secret.c_str(), 0600);
    REQUIRE(::chown(documents.c_str(), other, other) == 0);
    const fs::path link = documents / "config.ini";
    // The link is created as root's own; the first subcase then hands it to the other user, and
    // the second leaves it as it is.
    fs::create_symlink(secret, link);
    // The prefix comes from the link's target, because a save through a followed link puts its
    // temporary file beside the target.
    const std::string prefix = storeos::temporaryPrefix(secret);
    writeAll(dir / (prefix + "theirs"), "another user's file");
    REQUIRE(::chown((dir / (prefix + "theirs")).c_str(), other, other) == 0);
    writeAll(dir / (prefix + "ours123"), "our leftover");

    SUBCASE("a link the other user planted is not followed") {
        // lchown changes the link itself, where chown would follow it and give away the secret
        // file.
        REQUIRE(::lchown(link.c_str(), other, other) == 0);
        const StartRead read = storeos::readStartFile(link);
        CHECK(read.kind == StartRead::Kind::Refused);
        // Root could open the target by its permissions, so the refusal has to come from who owns
        // the link.
        CHECK(read.reason == storeos::systemReason(EACCES));
        const storeos::Reason saved = storeos::saveFile(link, "planted");
        REQUIRE(saved);
        CHECK(*saved == storeos::systemReason(EACCES));
        storeos::removeLeftovers(link);
        CHECK(readAll(secret) == "root only");
        CHECK(fs::is_symlink(link));
        // Not the folder the saves write in: nothing there is touched.
        CHECK(fs::exists(dir / (prefix + "ours123")));
        CHECK(fs::exists(dir / (prefix + "theirs")));
    }
    SUBCASE("a link of root's own is followed, and only our leftovers go") {
        const StartRead read = storeos::readStartFile(link);
        CHECK(read.kind == StartRead::Kind::Read);
        CHECK(read.bytes == "root only");
        storeos::removeLeftovers(link);
        // The tail here has seven characters, so the sweep goes by prefix and owner and does not
        // insist on the six of a fresh name.
        CHECK_FALSE(fs::exists(dir / (prefix + "ours123")));
        CHECK(readAll(dir / (prefix + "theirs")) == "another user's file");
        CHECK_FALSE(storeos::saveFile(link, "saved"));
        CHECK(readAll(secret) == "saved");
        // Renaming onto the link's own path would have put a regular file in its place, so the
        // save must rename onto the resolved target.
        CHECK(fs::is_symlink(link));
    }
}
