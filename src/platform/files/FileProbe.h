#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace orbelune {

// Whether a data file can be read at all, asked before a reader opens it: a folder, a device or a
// file without read permission is named as such, never mistaken for an empty or malformed file.
struct FileProbe {
    enum Kind { kReadable, kMissing, kUnreadable };
    Kind kind = kMissing;
    std::string why;  // for kUnreadable: "a folder, not a file", "Permission denied", ...
};

FileProbe ProbeFile(const std::filesystem::path& path);
// The same without trying to open the file: a caller that opens it next learns the rest then.
FileProbe StatFile(const std::filesystem::path& path);

// Opens a file StatFile found readable, to read its bytes; false when it cannot be opened, and
// then `why` is the system's reason.
bool OpenToRead(const std::filesystem::path& path, std::ifstream& in, std::string& why);

}  // namespace orbelune
