#include "platform/image/Bitmap.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/ByteOrder.h"
#include "platform/files/FileWarnings.h"
#include "platform/files/WholeFile.h"
#include "platform/sdl/SdlHandles.h"

namespace orbelune {

namespace {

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
    if (!palette || palette->ncolors >= 256) {
        return true;
    }
    const SdlPalette full(SDL_AllocPalette(256));
    if (!full) {
        return false;
    }
    SDL_Color colours[256];
    for (SDL_Color& c : colours) {
        c = SDL_Color{0, 0, 0, 255};
    }
    std::memcpy(colours, palette->colors, sizeof(SDL_Color) * palette->ncolors);
    SDL_SetPaletteColors(full.get(), colours, 0, 256);
    // The surface keeps its own reference to the palette.
    return SDL_SetSurfacePalette(s, full.get()) == 0;
}

// Converted straight into the surface's own pixels: a blit into an SDL surface that wraps them
// does the same conversion as SDL_ConvertSurfaceFormat without a second whole picture.
std::unique_ptr<Surface> ToRgb565(SDL_Surface* decoded) {
    if (!FillPalette(decoded)) {
        return nullptr;
    }
    auto out = std::make_unique<Surface>(decoded->w, decoded->h);
    const SdlSurface wrapper(SDL_CreateRGBSurfaceWithFormatFrom(
        out->Pixels(), out->Width(), out->Height(), 16, out->Pitch(), SDL_PIXELFORMAT_RGB565));
    if (!wrapper) {
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(decoded, SDL_FALSE, 0);
    if (SDL_BlitSurface(decoded, nullptr, wrapper.get(), nullptr) != 0) {
        return nullptr;
    }
    return out;
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// An indexed picture whose palette holds fewer colours than its depth can index gets the missing
// entries as black before decoding: the decoder refuses a pixel past the palette, and the picture
// shows as an image tool shows it. Empty when the file needs no padding.
std::vector<std::uint8_t> PadPalette(std::span<const std::uint8_t> file, const BmpHeader& h) {
    const std::uint32_t infoSize = Le32(file, 14);
    if (infoSize < 40 || h.bitsPerPixel > 8 || file.size() < 50) {
        return {};
    }
    const std::uint32_t full = 1u << h.bitsPerPixel;
    const std::uint32_t used = Le32(file, 46);
    const std::uint64_t paletteEnd = 14u + infoSize + std::uint64_t{used} * 4;
    if (used == 0 || used >= full || paletteEnd > file.size()) {
        return {};
    }
    const std::uint32_t added = (full - used) * 4;
    std::vector<std::uint8_t> out(file.begin(),
                                  file.begin() + static_cast<std::ptrdiff_t>(paletteEnd));
    out.resize(out.size() + added, 0);
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(paletteEnd), file.end());
    const std::uint32_t dataOffset = Le32(file, 10);
    if (dataOffset >= paletteEnd) {
        Put32(out, 10, dataOffset + added);
    }
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 46, full);
    return out;
}

std::int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

std::optional<BmpHeader> CheckBmpHeader(std::span<const std::uint8_t> file, std::string* why) {
    if (file.size() < 18 || file[0] != 'B' || file[1] != 'M') {
        Refuse(why, "not a BMP file");
        return std::nullopt;
    }
    const std::uint32_t dataOffset = Le32(file, 10);
    const std::uint32_t infoSize = Le32(file, 14);
    if (!KnownInfoSize(infoSize) || file.size() < 14u + infoSize) {
        Refuse(why, "bad or truncated info header");
        return std::nullopt;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    BmpHeader h;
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
    if (h.compression == 0 || h.compression == 3) {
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
SdlSurface DecodeChecked(std::span<const std::uint8_t> file, std::string* why) {
    const std::optional<BmpHeader> header = CheckBmpHeader(file, why);
    if (!header) {
        return nullptr;
    }
    const std::vector<std::uint8_t> padded = PadPalette(file, *header);
    const std::span<const std::uint8_t> whole = padded.empty() ? file : std::span(padded);
    SdlRw rw(SDL_RWFromConstMem(whole.data(), static_cast<int>(whole.size())));
    if (!rw) {
        Refuse(why, "out of memory");
        return nullptr;
    }
    // The decoder closes the stream itself, whatever it makes of it.
    SdlSurface decoded(SDL_LoadBMP_RW(rw.release(), 1));
    if (!decoded && why) {
        *why = SDL_GetError();
    }
    return decoded;
}

std::unique_ptr<Surface> ConvertAndFree(SdlSurface decoded, std::string* why) {
    if (!decoded) {
        return nullptr;
    }
    std::unique_ptr<Surface> out = ToRgb565(decoded.get());
    decoded.reset();
    if (!out) {
        Refuse(why, "cannot be converted to 16-bit colour");
    }
    return out;
}

std::unique_ptr<Surface> ReadBmpFile(const std::filesystem::path& file, std::string& why) {
    WholeFile whole = ReadWholeFile(file, kBmpMaxFileBytes);
    if (whole.status == WholeFile::kTooLarge) {
        why = "larger than " + std::to_string(kBmpMaxFileBytes >> 20) + " MB";
        return nullptr;
    }
    if (whole.status != WholeFile::kRead) {
        why = whole.why;
        return nullptr;
    }
    SdlSurface decoded = DecodeChecked(whole.bytes, &why);
    // The file's bytes go before the conversion: with a stage's longest strip, the file, SDL's
    // decoded picture and the game's surface would otherwise all be held at once.
    std::vector<std::uint8_t>().swap(whole.bytes);
    std::unique_ptr<Surface> out = ConvertAndFree(std::move(decoded), &why);
    if (!out) {
        why = "refused: " + why;
    }
    return out;
}

}  // namespace

std::unique_ptr<Surface> DecodeBmp(std::span<const std::uint8_t> file, std::string* why) {
    return ConvertAndFree(DecodeChecked(file, why), why);
}

std::unique_ptr<Surface> DecodeBmpFile(const std::filesystem::path& file, std::string* why) {
    std::string reason;
    std::unique_ptr<Surface> out = ReadBmpFile(file, reason);
    if (!out) {
        WarnUnusableFile(file, reason);
        if (why) {
            *why = reason;
        }
    }
    return out;
}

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

std::unique_ptr<Surface> BitmapCache::Load(const std::filesystem::path& file) {
    // Stamp before reading: a file that changes while it is read gets a new stamp next time.
    std::optional<Stamp> stamp = StampOf(file);
    if (!stamp) {
        Clear();
        return DecodeBmpFile(file);  // says why it cannot be read
    }
    if (surface_ && stamp_ == stamp) {
        return std::make_unique<Surface>(*surface_);
    }
    Clear();
    ++decodes;
    std::unique_ptr<Surface> decoded = DecodeBmpFile(file);
    if (!decoded) {
        return nullptr;
    }
    stamp_ = std::move(stamp);
    surface_ = std::make_unique<Surface>(*decoded);
    return decoded;
}

std::shared_ptr<const Surface> BitmapCache::Share(const std::filesystem::path& file) {
    std::optional<Stamp> stamp = StampOf(file);
    if (!stamp) {
        Clear();
        return DecodeBmpFile(file);  // says why it cannot be read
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
