#include "platform/image/PngReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <span>
#include <utility>

#include "platform/files/ByteOrder.h"
#include "platform/files/WholeFile.h"
#include "platform/sdl/SdlHandles.h"

namespace orbelune {

namespace {

// PNG files larger than this are not read (the icons take a few kilobytes).
constexpr std::uintmax_t kPngMaxFileBytes = 64u << 20;

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

bool TypeIs(std::span<const std::uint8_t> file, std::size_t at, const char (&type)[5]) {
    return std::memcmp(file.data() + at, type, 4) == 0;
}

// The bit depths PNG allows for each colour type.
bool DepthFitsColour(unsigned depth, unsigned colour) {
    switch (colour) {
        case 0:  // grey
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:  // palette
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:  // RGB
        case 4:  // grey and alpha
        case 6:  // RGBA
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// The header of a picture within maxSide that PNG allows (no compression, filter or interlace
// method but its own), read before anything else: the decoder allocates the whole picture from
// it before it reads a pixel.
bool HeaderFits(std::span<const std::uint8_t> file, int maxSide) {
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13 + 4;
    if (file.size() < kHeaderEnd || std::memcmp(file.data(), kSignature, 8) != 0 ||
        Be32(file, 8) != 13 || !TypeIs(file, 12, "IHDR")) {
        return false;
    }
    const std::uint32_t width = Be32(file, 16);
    const std::uint32_t height = Be32(file, 20);
    const auto side = static_cast<std::uint32_t>(maxSide);
    return width != 0 && height != 0 && width <= side && height <= side &&
           DepthFitsColour(file[24], file[25]) && file[26] == 0 && file[27] == 0 && file[28] <= 1;
}

// Every chunk whole and true to its checksum, up to the end chunk. The decoder takes a short read
// for a whole one and goes on with stale bytes, and libpng names the faults it meets on standard
// error; a file that is cut off or damaged stops here instead.
bool ChunksWhole(std::span<const std::uint8_t> file) {
    std::size_t at = sizeof kSignature;
    while (file.size() - at >= 12) {
        const std::uint32_t length = Be32(file, at);
        if (length > kMaxChunkLength || length > file.size() - at - 12) {
            return false;
        }
        if (SDL_crc32(0, file.data() + at + 4, length + 4u) != Be32(file, at + 8 + length)) {
            return false;
        }
        if (TypeIs(file, at + 4, "IEND")) {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

}  // namespace

bool ReadPng(const std::filesystem::path& file, int maxSide, ArgbPicture& out) {
    out = ArgbPicture{};
    const WholeFile whole = ReadWholeFile(file, kPngMaxFileBytes);
    if (whole.status != WholeFile::kRead || !HeaderFits(whole.bytes, maxSide) ||
        !ChunksWhole(whole.bytes)) {
        return false;
    }
    const SdlRw in(SDL_RWFromConstMem(whole.bytes.data(), static_cast<int>(whole.bytes.size())));
    const SdlSurface decoded(in ? IMG_LoadPNG_RW(in.get()) : nullptr);
    // Palette, grey and colour-keyed pictures too: a transparent colour becomes alpha 0.
    const SdlSurface argb(
        decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!argb) {
        return false;
    }
    const auto width = static_cast<std::size_t>(argb->w);
    std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(pixels.data() + y * width,
                    static_cast<const std::uint8_t*>(argb->pixels) +
                        static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    width * sizeof(std::uint32_t));
    }
    out.width = argb->w;
    out.height = argb->h;
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace orbelune
