#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orbelune {

// Resolves the game's own file names ("Image\1\원경.bmp", UTF-8 in the code) under a data folder:
// backslashes become separators, then an exact match, then a case-insensitive match per
// component, then the component's CP949 spelling (data copied from a Windows disk).
class DataPaths {
public:
    DataPaths() = default;
    explicit DataPaths(std::filesystem::path root);
    virtual ~DataPaths() = default;

    // The file's path if it exists; otherwise the plain translation under the root, which does
    // not open.
    std::filesystem::path Resolve(std::string_view gameName) const;
    bool Exists(std::string_view gameName) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    // Directory listings are read once per folder and kept: the data folder does not change
    // while the game runs.
    const std::vector<std::string>& Listing(const std::filesystem::path& dir) const;
    // The entry of dir matching part case-insensitively, or by its CP949 spelling; "" if none.
    std::string FindEntry(const std::filesystem::path& dir, const std::string& part) const;

    std::filesystem::path root_;
    mutable std::map<std::string, std::vector<std::string>> listings_;  // dir -> entry names
};

}  // namespace orbelune
