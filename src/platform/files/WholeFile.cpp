#include "platform/files/WholeFile.h"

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

void RemovePartialFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::filesystem::remove(file, ec);
    }
}

}  // namespace orbelune
