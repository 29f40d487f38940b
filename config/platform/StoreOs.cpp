// The parts of the store's file handling that are the same on every platform.
#include "config/platform/StoreOs.h"

#include <random>
#include <system_error>

namespace storeos {

namespace {

// A chain longer than this is taken for a loop, as the kernel does.
const int kMaxLinks = 40;

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string notRegularReason() {
    return "It is not a regular file.";
}

std::string tooLargeToOpenReason() {
    return "It is larger than " + std::to_string(kMaxFileSize / (1024 * 1024)) + " MiB.";
}

Resolved resolveLinks(const fs::path& path) {
    std::error_code error;
    fs::path current = fs::absolute(path, error).lexically_normal();
    if (error)
        current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            return {current, std::nullopt};
        // A link someone else planted could point the save at any file.
        if (!platform::linkIsTrusted(current))
            return {current, reasonFor(Refusal::ForeignLink)};
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            return {current, std::nullopt};
        // Relative targets are taken from the link's own folder.
        current =
            (target.is_absolute() ? target : current.parent_path() / target).lexically_normal();
    }
    return {current, reasonFor(Refusal::LinkLoop)};
}

Reason saveFile(const fs::path& path, std::string_view bytes) {
    // Checked before anything is written: a file start-up would refuse must
    // never replace one it opens.
    if (bytes.size() > kMaxFileSize)
        return reasonFor(Refusal::TooLarge);
    // Through a link the file that changes is its target, saved in the
    // target's folder; the link itself stays.
    const Resolved target = resolveLinks(path);
    if (target.refusal)
        return target.refusal;
    // A new user's Documents folder may not exist yet.
    if (Reason reason = platform::makeFolders(target.path.parent_path()))
        return reason;
    return platform::replaceFile(target.path, bytes);
}

StartRead readStartFile(const fs::path& path) {
    const Resolved target = resolveLinks(path);
    if (target.refusal)
        return {StartRead::Kind::Refused, {}, *target.refusal};
    return platform::readFile(target.path);
}

std::string temporaryPrefix(const fs::path& target) {
    std::string prefix(".");
    prefix += utf8(target.filename());
    prefix += ".scoreboard-";
    return prefix;
}

fs::path temporaryName(const fs::path& target) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof kChars) - 2);
    std::string name = temporaryPrefix(target);
    for (int i = 0; i < 6; ++i)
        name += kChars[pick(random)];
    return target.parent_path() / fs::u8path(name);
}

void removeLeftovers(const fs::path& path) {
    const Resolved target = resolveLinks(path);
    if (target.refusal)
        return;
    const std::string prefix = temporaryPrefix(target.path);
    std::error_code error;
    fs::directory_iterator entries(target.path.parent_path(), error);
    if (error)
        return;
    for (const fs::directory_entry& entry : entries) {
        const fs::path& file = entry.path();
        if (utf8(file.filename()).rfind(prefix, 0) != 0)
            continue;
        // A killed save's leftover is a full copy of an older file. Should
        // it not go, the next start tries again; nothing the operator must
        // act on.
        if (fs::is_regular_file(fs::symlink_status(file, error)) && platform::ownedByUser(file))
            fs::remove(file, error);
    }
}

}  // namespace storeos
