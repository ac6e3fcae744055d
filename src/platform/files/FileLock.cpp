/*
 * Takes the lock in the constructor, waiting as long as another holder keeps it, and gives it up
 * in Release, which the destructor calls too. A failure to take it leaves held_ false and the
 * reason in why_.
 */
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/browser/Browser.h"

namespace orbelune {

FileLock::FileLock(const std::filesystem::path& file) : name_(file.string()) {
    if constexpr (kInBrowser) {
        held_ = BrowserLockStorage(name_, why_);
        return;
    }
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why_ = std::strerror(errno);
        return;
    }
    int status = 0;
    do {
        status = ::flock(fd_, LOCK_EX);
    } while (status != 0 && errno == EINTR);
    if (status != 0) {
        why_ = std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    held_ = true;
}

bool FileLock::Release() {
    if (!held_) {
        return true;
    }
    // Cleared before the unlock, so a second call, such as the destructor's, does nothing even
    // after a refusal.
    held_ = false;
    if constexpr (kInBrowser) {
        return BrowserUnlockStorage(name_, why_);
    }
    ::close(fd_);  // closing lets go of the lock
    fd_ = -1;
    return true;
}

FileLock::~FileLock() {
    Release();
}

}  // namespace orbelune
