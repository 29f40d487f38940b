/*
 * Loads the embedded web files into memory once and then answers lookups by path from that map,
 * without touching the resources again.
 */
#include "remote/StaticFiles.h"

#include <QDirIterator>
#include <QFile>

namespace remote {

namespace {

// No slash at the end, so cutting this prefix off leaves one at the front of each key:
// ":/remote/web/js/a.js" becomes "/js/a.js".
const QString Root = QStringLiteral(":/remote/web");

}  // namespace

std::string StaticFiles::typeOf(std::string_view name) {
    static const std::pair<std::string_view, std::string_view> kinds[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
    };
    for (const auto& [ending, type] : kinds) {
        // The name must be longer than the ending, so a bare ".css" has no type.
        if (name.size() > ending.size() && name.ends_with(ending))
            return std::string(type);
    }
    return {};
}

StaticFiles::StaticFiles() {
    QDirIterator it(Root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string name = path.mid(Root.size()).toStdString();  // "/index.html"
        std::string type = typeOf(name);
        QFile file(path);
        if (type.empty() || !file.open(QIODevice::ReadOnly))
            continue;
        m_files.emplace(name, StaticFile{file.readAll().toStdString(), std::move(type)});
    }
}

const StaticFile* StaticFiles::find(std::string_view path) const {
    if (path == "/")
        path = "/index.html";
    else if (path == "/overlay")
        path = "/overlay.html";
    else if (path == "/remote")
        path = "/remote.html";
    // The map's std::less<> lets a string_view be looked up without building a string. The
    // returned pointer stays good as long as this object, since only the constructor fills the
    // map.
    const auto it = m_files.find(path);
    return it == m_files.end() ? nullptr : &it->second;
}

}  // namespace remote
