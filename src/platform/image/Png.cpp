#include "platform/image/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/image/Surface.h"

namespace orbelune {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) {
            std::fclose(f);
        }
    }
};

// libpng's write and info structures, destroyed together; either may be null.
class PngWriteStruct {
public:
    PngWriteStruct()
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;
    ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// Runs libpng; it reports errors by longjmp, so nothing with a destructor lives in here: the
// structures and the row belong to the caller.
bool Encode(std::FILE* out, const Surface& surface, png_structp png, png_infop info,
            std::vector<png_byte>& row) {
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
                 static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint16_t* in = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            const unsigned r = (in[x] >> 11) & 31;
            const unsigned g = (in[x] >> 5) & 63;
            const unsigned b = in[x] & 31;
            row[x * 3] = static_cast<png_byte>(r << 3 | r >> 2);
            row[x * 3 + 1] = static_cast<png_byte>(g << 2 | g >> 4);
            row[x * 3 + 2] = static_cast<png_byte>(b << 3 | b >> 2);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

namespace {

bool Fail(std::string* why, int error) {
    if (why) {
        *why = error != 0 ? std::strerror(error) : "write failed";
    }
    return false;
}

}  // namespace

bool WritePng(const Surface& surface, const std::filesystem::path& file, std::string* why) {
    if (surface.Width() < 1 || surface.Height() < 1) {
        return Fail(why, EINVAL);
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return Fail(why, errno);
    }
    std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
    const PngWriteStruct writer;
    const bool encoded =
        Encode(out.get(), surface, writer.Png(), writer.Info(), row) && std::fflush(out.get()) == 0;
    int error = errno;
    const bool closed = std::fclose(out.release()) == 0;
    if (encoded && closed) {
        return true;
    }
    if (encoded) {
        error = errno;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::filesystem::remove(file, ec);
    }
    return Fail(why, error);
}

}  // namespace orbelune
