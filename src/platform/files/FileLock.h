#pragma once

#include <filesystem>
#include <string>

namespace orbelune {

// An exclusive lock on a file (flock), held while the object lives: two programs that update the
// same files take turns. The file is made when it is not there; its contents mean nothing.
//
// In a browser the programs are pages of the game, each with its own copy of the files the
// browser stores: the lock is the browser's lock of the file's name, taking it reads the stored
// files afresh and letting it go stores them, so a page updates what the last page left.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    virtual ~FileLock();

    // False when the lock could not be taken; why() says why.
    bool Held() const { return held_; }
    // Lets go of the lock; false (why() says why) when what was changed under it could not be
    // kept, which only a browser's storage can refuse.
    bool Release();
    const std::string& why() const { return why_; }

private:
    std::string name_;
    int fd_ = -1;
    bool held_ = false;
    std::string why_;
};

}  // namespace orbelune
