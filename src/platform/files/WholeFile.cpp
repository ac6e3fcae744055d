#include "platform/files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/files/FileProbe.h"

namespace orbelune {

namespace {

WholeFile Unreadable(const std::string& why) {
    WholeFile file;
    file.status = WholeFile::kUnreadable;
    file.why = "unreadable: " + why;
    return file;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) {
            std::fclose(f);
        }
    }
};

bool Fail(std::string* why, int error) {
    if (why) {
        *why = error != 0 ? std::strerror(error) : "write failed";
    }
    return false;
}

// What replacing `path` writes: `target`, the file itself or the one a link names (so that the
// link stays a link), and a new file of a unique name beside it, `temporary`, returned open for
// writing. -1, with the error in `error`, when there is none.
int NewFileBeside(const std::filesystem::path& path, std::filesystem::path& target,
                  std::string& temporary, int& error) {
    std::error_code ec;
    target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        target = std::filesystem::weakly_canonical(path, ec);
        if (ec) {
            error = ec.value();
            return -1;
        }
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    error = fd < 0 ? errno : 0;
    return fd;
}

// An old file's permissions are kept. A new file gets 0666 less the umask, and always read and
// write for its owner: a file the game cannot read back keeps nothing. (A page's C library
// reports a umask of 0777, which would leave the next visit no access.)
mode_t ModeFor(const std::filesystem::path& file) {
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) {
        return old.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (0666 & ~mask) | 0600;
}

// Writes all of `bytes` to the open file and onto the disk, and closes it; the error of what
// failed first.
int WriteSynced(int fd, std::span<const std::uint8_t> bytes) {
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        errno = 0;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            error = errno != 0 ? errno : EIO;
        }
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// A rename is on the disk only once its folder is: a crash straight after it must not bring the
// old file back with the new one gone.
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool IsOtherThanFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

WholeFile ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    const FileProbe probe = StatFile(path);
    if (probe.kind == FileProbe::kMissing) {
        WholeFile missing;
        missing.why = "missing";
        return missing;
    }
    if (probe.kind == FileProbe::kUnreadable) {
        return Unreadable(probe.why);
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return Unreadable(error.message());
    }
    WholeFile file;
    if (size > maxBytes) {
        file.status = WholeFile::kTooLarge;
        return file;
    }
    std::ifstream in;
    std::string why;
    if (!OpenToRead(path, in, why)) {
        return Unreadable(why);
    }
    file.bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank while being read keeps only what was there.
    file.bytes.resize(static_cast<std::size_t>(in.gcount()));
    file.status = WholeFile::kRead;
    return file;
}

bool WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string* why) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
    if (!out) {
        return Fail(why, errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() &&
                         std::fflush(out.get()) == 0;
    int error = errno;
    const bool closed = std::fclose(out.release()) == 0;
    if (written && closed) {
        return true;
    }
    if (written) {
        error = errno;
    }
    RemovePartialFile(path);
    return Fail(why, error);
}

bool ReplaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string* why) {
    if (IsOtherThanFile(path)) {
        return WriteWholeFile(path, bytes, why);
    }
    std::filesystem::path target;
    std::string temporary;
    int error = 0;
    const int fd = NewFileBeside(path, target, temporary, error);
    if (fd < 0) {
        return Fail(why, error);
    }
    error = ::fchmod(fd, ModeFor(target)) != 0 ? errno : 0;
    if (error != 0) {
        ::close(fd);
    } else {
        error = WriteSynced(fd, bytes);
    }
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Fail(why, error);
    }
    SyncFolder(target);
    return true;
}

bool ReplaceWholeFile(const std::filesystem::path& path, std::string_view text, std::string* why) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return ReplaceWholeFile(path, std::span<const std::uint8_t>(bytes, text.size()), why);
}

bool CanWriteFile(const std::filesystem::path& path, std::string* why) {
    errno = 0;
    if (IsOtherThanFile(path)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            return Fail(why, errno);
        }
        ::close(fd);
        return true;
    }
    std::filesystem::path target;
    std::string probe;
    int error = 0;
    const int fd = NewFileBeside(path, target, probe, error);
    if (fd < 0) {
        return Fail(why, error);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void RemovePartialFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::filesystem::remove(file, ec);
    }
}

}  // namespace orbelune
