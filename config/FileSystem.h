// The few file-system calls the store needs beyond QFile: the system's own
// error texts, following links, and folders that reach the disk.
#pragma once

#include <QString>
#include <optional>

namespace config::detail {

// The system's words for an error number (errno on Unix, a Windows error
// code on Windows), in the user's language where the system has it.
QString systemReason(int error);

// The reason given for anything that is not a regular file.
QString notRegularReason(const QString& path);

// The file `path` stands for once every symbolic link on the way is
// followed: the path itself when it is no link. A dangling link gives the
// path it points to; links that never end give a reason.
struct ResolvedPath {
    QString path;
    QString loopReason;  // not empty when the links never end
};
ResolvedPath resolveLinks(const QString& path);

// Creates the folder and any missing parents; each new folder's parent is
// synced so the new entry survives a power cut. The reason on failure.
std::optional<QString> makeFolders(const QString& folder);

// Makes renames and creations inside the folder durable. The reason on failure.
std::optional<QString> syncFolder(const QString& folder);

}  // namespace config::detail
