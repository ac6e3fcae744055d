#include "platform/files/WholeFile.h"

#include <fcntl.h>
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

bool IsOtherThanFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    return path.string() + "." + std::to_string(::getpid()) + ".tmp";
}

// Writes all of `bytes` to a new file and onto the disk; the error of what failed first.
int WriteSynced(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno != 0 ? errno : EIO;
    }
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

}  // namespace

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
    const std::filesystem::path temporary = TemporaryBeside(path);
    int error = WriteSynced(temporary, bytes);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (error != 0) {
        RemovePartialFile(temporary);
        return Fail(why, error);
    }
    return true;
}

bool CanWriteFile(const std::filesystem::path& path, std::string* why) {
    const bool other = IsOtherThanFile(path);
    const std::filesystem::path probe = other ? path : TemporaryBeside(path);
    errno = 0;
    const int fd =
        ::open(probe.c_str(),
               other ? O_WRONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(why, errno);
    }
    ::close(fd);
    if (!other) {
        ::unlink(probe.c_str());
    }
    return true;
}

void RemovePartialFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::filesystem::remove(file, ec);
    }
}

}  // namespace orbelune
