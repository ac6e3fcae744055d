#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>

namespace orbelune {

// A read-only, seekable stream over bytes held elsewhere (no copy): lets the readers' parsing
// cores run on memory, as the fuzz targets do.
class ByteStream : private std::streambuf, public std::istream {
public:
    ByteStream(const std::uint8_t* data, std::size_t size) : std::istream(this) {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }

private:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        off_type base = dir == std::ios_base::beg   ? 0
                        : dir == std::ios_base::cur ? gptr() - eback()
                                                    : egptr() - eback();
        return seekpos(pos_type(base + off), std::ios_base::in);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        off_type p = pos;
        if (p < 0 || p > egptr() - eback()) {
            return pos_type(off_type(-1));
        }
        setg(eback(), eback() + p, egptr());
        return pos;
    }
};

}  // namespace orbelune
