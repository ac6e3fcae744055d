#pragma once

#include <filesystem>
#include <string>

namespace orbelune {

// An exclusive lock on a file (flock), held while the object lives: two programs that update the
// same files take turns. The file is made when it is not there; its contents mean nothing.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    virtual ~FileLock();

    // False when the lock file could not be opened or locked; why() says why.
    bool Held() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    std::string why_;
};

}  // namespace orbelune
