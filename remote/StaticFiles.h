// The pages, read once from the program's resources (:/remote/web/): each
// file by its exact name with the Content-Type of its kind. Nothing else is
// served, so no name can reach outside the folder.
#pragma once

#include <map>
#include <string>

namespace remote {

struct StaticFile {
    std::string body;
    std::string type;
};

class StaticFiles {
public:
    // Reads :/remote/web/ now (on the board's thread); files of a kind with
    // no known Content-Type are left out.
    StaticFiles();
    // "/" is index.html, "/overlay" overlay.html and "/remote" remote.html;
    // any other path is a file's name. Nullptr when nothing is there.
    const StaticFile* find(std::string_view path) const;

    // The Content-Type of a file name, or empty for a kind not served.
    static std::string typeOf(std::string_view name);

private:
    std::map<std::string, StaticFile, std::less<>> m_files;
};

}  // namespace remote
