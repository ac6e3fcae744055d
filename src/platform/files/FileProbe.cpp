/*
 * Sorts a path into readable, missing or unreadable from what stat reports, following links.
 * ProbeFile adds a trial open, since stat succeeds without read permission on the file; OpenToRead
 * hands the caller the open stream.
 */
#include "platform/files/FileProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orbelune {

namespace {

FileProbe Unreadable(std::string why) {
    return FileProbe{FileProbe::kUnreadable, std::move(why)};
}

}  // namespace

FileProbe ProbeFile(const std::filesystem::path& path) {
    FileProbe probe = StatFile(path);
    if (probe.kind != FileProbe::kReadable) {
        return probe;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Unreadable(std::strerror(errno));
    }
    ::close(fd);
    return probe;
}

FileProbe StatFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so nothing can be there either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileProbe{};
        }
        return Unreadable(std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        return Unreadable("a folder, not a file");
    }
    // A pipe or a device could block a reader for ever or never end.
    if (!S_ISREG(st.st_mode)) {
        return Unreadable("not a regular file");
    }
    return FileProbe{FileProbe::kReadable, ""};
}

bool OpenToRead(const std::filesystem::path& path, std::ifstream& in, std::string& why) {
    // Cleared so that an older error is not given as the reason; if the open sets none, the fixed
    // text is used.
    errno = 0;
    in.open(path, std::ios::binary);
    if (!in.is_open()) {
        why = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    return true;
}

}  // namespace orbelune
