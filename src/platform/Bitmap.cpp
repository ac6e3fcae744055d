/*
 * Turns BMP files into RGB565 surfaces and remembers the latest one. CheckBmpHeader judges the raw
 * bytes first, and DecodeChecked hands them to SDL only if they pass; ConvertAndFree then copies
 * SDL's picture into a Surface and releases it. DecodeBmp starts from memory, DecodeBmpFile from
 * disk under a size limit. BitmapCache sits on top with a single entry, a picture and the stamp of
 * its file, and decodes again when the stamp differs. Failures come back as null or nullopt.
 */
#include "platform/Bitmap.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace orbelune {

namespace {

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 as an
    // int would run into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Returns false in every case, so a check can end in `condition || Refuse(...)`. The reason is
// written only on refusal, and a null `why` means that none is wanted.
bool Refuse(std::string* why, const char* text) {
    if (why) {
        *why = text;
    }
    return false;
}

bool KnownInfoSize(std::uint32_t size) {
    switch (size) {
        case 12:   // OS/2 core header
        case 40:   // the classic info header
        case 52:   // with RGB masks
        case 56:   // with RGBA masks
        case 64:   // OS/2 2.x
        case 108:  // version 4
        case 124:  // version 5
            return true;
        default:
            return false;
    }
}

// Uncompressed data passes at each listed depth and in either row order; the run-length forms are
// tied to one depth and to bottom-up rows.
bool DepthAndCompressionReadable(int bits, std::uint32_t compression, bool topDown,
                                 std::string* why) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Refuse(why, "unsupported bit depth");
    }
    switch (compression) {
        case 0:
            return true;
        case 1:
            return (bits == 8 && !topDown) || Refuse(why, "RLE8 needs 8 bits, bottom-up");
        case 2:
            return (bits == 4 && !topDown) || Refuse(why, "RLE4 needs 4 bits, bottom-up");
        case 3:
            return bits == 16 || bits == 32 || Refuse(why, "bit fields need 16 or 32 bits");
        default:
            return Refuse(why, "unsupported compression");
    }
}

// An indexed picture whose palette is shorter than its index range gets the missing entries
// as black, so a stray index never reads past the colours the file supplied.
bool FillPalette(SDL_Surface* s) {
    SDL_Palette* palette = s->format->palette;
    // No palette means the pixels hold their colours directly, so there is nothing to fill.
    if (!palette || palette->ncolors >= 256) {
        return true;
    }
    SDL_Palette* full = SDL_AllocPalette(256);
    if (!full) {
        return false;
    }
    SDL_Color colours[256];
    for (SDL_Color& c : colours) {
        c = SDL_Color{0, 0, 0, 255};
    }
    std::memcpy(colours, palette->colors, sizeof(SDL_Color) * palette->ncolors);
    SDL_SetPaletteColors(full, colours, 0, 256);
    const bool ok = SDL_SetSurfacePalette(s, full) == 0;
    SDL_FreePalette(full);  // the surface keeps its own reference
    return ok;
}

// Converted straight into the surface's own pixels: a blit into an SDL surface that wraps them
// does the same conversion as SDL_ConvertSurfaceFormat without a second whole picture.
std::unique_ptr<Surface> ToRgb565(SDL_Surface* decoded) {
    if (!FillPalette(decoded)) {
        return nullptr;
    }
    auto out = std::make_unique<Surface>(decoded->w, decoded->h);
    // The wrapper borrows the pixels of `out`, so freeing it below leaves them in place; `out` has
    // to outlive it.
    SDL_Surface* wrapper = SDL_CreateRGBSurfaceWithFormatFrom(
        out->Pixels(), out->Width(), out->Height(), 16, out->Pitch(), SDL_PIXELFORMAT_RGB565);
    if (!wrapper) {
        return nullptr;
    }
    // Blending and the colour key are switched off to make the blit a plain copy. Otherwise a
    // picture with alpha would be mixed with what the new surface holds, and keyed pixels would be
    // skipped.
    SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(decoded, SDL_FALSE, 0);
    const bool ok = SDL_BlitSurface(decoded, nullptr, wrapper, nullptr) == 0;
    SDL_FreeSurface(wrapper);
    if (!ok) {
        return nullptr;
    }
    return out;
}

// The seconds are widened before multiplying: a present-day count near 1.7 billion gives about
// 1.7e18, which needs 64 bits.
std::int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

// The order of the checks matters: the 18 bytes asked for first cover the info size, and that size
// is checked against the file before fields beyond it are read.
std::optional<BmpHeader> CheckBmpHeader(std::span<const std::uint8_t> file, std::string* why) {
    if (file.size() < 18 || file[0] != 'B' || file[1] != 'M') {
        Refuse(why, "not a BMP file");
        return std::nullopt;
    }
    const std::uint32_t dataOffset = Le32(file, 10);
    const std::uint32_t infoSize = Le32(file, 14);
    // Accepting only the known sizes, 124 at most, also keeps the sum 14 + infoSize from wrapping.
    if (!KnownInfoSize(infoSize) || file.size() < 14u + infoSize) {
        Refuse(why, "bad or truncated info header");
        return std::nullopt;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    BmpHeader h;
    // The core header has 16-bit unsigned sides and no compression field, so its pictures are
    // never top-down.
    if (infoSize == 12) {
        width = Le16(file, 18);
        height = Le16(file, 20);
        h.bitsPerPixel = static_cast<int>(Le16(file, 24));
    } else {
        width = static_cast<std::int32_t>(Le32(file, 18));
        height = static_cast<std::int32_t>(Le32(file, 22));
        h.bitsPerPixel = static_cast<int>(Le16(file, 28));
        h.compression = Le32(file, 30);
    }
    h.topDown = height < 0;
    // A negative height marks rows stored from the top. In 64 bits even the lowest 32-bit value
    // can be negated without overflow.
    if (height < 0) {
        height = -height;
    }
    if (width < 1 || width > kBmpMaxSide || height < 1 || height > kBmpMaxSide ||
        width * height > kBmpMaxPixels) {
        Refuse(why, "width or height out of range");
        return std::nullopt;
    }
    if (!DepthAndCompressionReadable(h.bitsPerPixel, h.compression, h.topDown, why)) {
        return std::nullopt;
    }
    if (dataOffset >= file.size()) {
        Refuse(why, "pixel data past the end of the file");
        return std::nullopt;
    }
    // Only these forms have a length that follows from the sides; run-length data can be of any
    // length.
    if (h.compression == 0 || h.compression == 3) {
        // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) /
        // 32 = 3 groups, so 12 bytes.
        const std::uint64_t rowBytes =
            (static_cast<std::uint64_t>(width) * h.bitsPerPixel + 31) / 32 * 4;
        if (dataOffset + rowBytes * static_cast<std::uint64_t>(height) > file.size()) {
            Refuse(why, "pixel data truncated");
            return std::nullopt;
        }
    }
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    return h;
}

namespace {

// SDL's decoding of a file whose header passed; null when refused or undecodable.
SDL_Surface* DecodeChecked(std::span<const std::uint8_t> file) {
    if (!CheckBmpHeader(file)) {
        return nullptr;
    }
    // SDL reads from these bytes in place, so they must stay valid until the load returns. The 1
    // passed to SDL_LoadBMP_RW has it close `rw`, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) {
        return nullptr;
    }
    return SDL_LoadBMP_RW(rw, 1);
}

std::unique_ptr<Surface> ConvertAndFree(SDL_Surface* decoded) {
    if (!decoded) {
        return nullptr;
    }
    std::unique_ptr<Surface> out = ToRgb565(decoded);
    SDL_FreeSurface(decoded);
    return out;
}

}  // namespace

std::unique_ptr<Surface> DecodeBmp(std::span<const std::uint8_t> file) {
    return ConvertAndFree(DecodeChecked(file));
}

std::unique_ptr<Surface> DecodeBmpFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kBmpMaxFileBytes) {
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // If the file shrank after its size was taken, the rest of the buffer is cut off, so the
    // header check measures the bytes really read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    SDL_Surface* decoded = DecodeChecked(bytes);
    // The file's bytes go before the conversion: with a stage's longest strip, the file, SDL's
    // decoded picture and the game's surface would otherwise all be held at once.
    std::vector<std::uint8_t>().swap(bytes);
    return ConvertAndFree(decoded);
}

// Identifies a file's present state; nullopt if it is missing or not a regular file. The path is
// tidied as text, so "a/../b" and "b" agree, while stat follows links and reports the target.
// Device and inode tell a replaced file from the old one, and ctime moves even when size and mtime
// are put back.
std::optional<BitmapCache::Stamp> BitmapCache::StampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    std::error_code ec;
    Stamp s;
    s.path = std::filesystem::absolute(file, ec).lexically_normal().string();
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = static_cast<std::uintmax_t>(st.st_size);
    s.mtimeNs = Nanoseconds(st.st_mtim);
    s.ctimeNs = Nanoseconds(st.st_ctim);
    return s;
}

// Gives the caller a picture of its own to change, at the price of a copy on a hit as well as on a
// miss.
std::unique_ptr<Surface> BitmapCache::Load(const std::filesystem::path& file) {
    // Stamp before reading: a file that changes while it is read gets a new stamp next time.
    std::optional<Stamp> stamp = StampOf(file);
    if (!stamp) {
        Clear();
        return nullptr;
    }
    if (surface_ && stamp_ == stamp) {
        return std::make_unique<Surface>(*surface_);
    }
    // Dropping the old entry first lets its memory go before the new picture is decoded, unless a
    // caller of Share still holds it. It also leaves the cache empty after a failed decode, so the
    // next call tries again.
    Clear();
    // Counts attempts, including those that fail.
    ++decodes;
    std::unique_ptr<Surface> decoded = DecodeBmpFile(file);
    if (!decoded) {
        return nullptr;
    }
    stamp_ = std::move(stamp);
    surface_ = std::make_unique<Surface>(*decoded);
    return decoded;
}

// Like Load but without the copy: the caller and the cache hold the same read-only picture. It
// lives on for the caller after Clear or a later load, as the cache replaces its pointer and does
// not write into the old picture.
std::shared_ptr<const Surface> BitmapCache::Share(const std::filesystem::path& file) {
    std::optional<Stamp> stamp = StampOf(file);
    if (!stamp) {
        Clear();
        return nullptr;
    }
    if (surface_ && stamp_ == stamp) {
        return surface_;
    }
    Clear();
    ++decodes;
    std::shared_ptr<const Surface> decoded = DecodeBmpFile(file);
    if (!decoded) {
        return nullptr;
    }
    stamp_ = std::move(stamp);
    surface_ = decoded;
    return decoded;
}

void BitmapCache::Clear() {
    stamp_.reset();
    surface_.reset();
}

}  // namespace orbelune
