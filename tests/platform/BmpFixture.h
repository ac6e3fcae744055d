/*
 * Builds small BMP images in memory and writes byte vectors to disk for tests. The 54 header bytes
 * come first, and pixel rows are then appended to the same vector. The file size field is patched
 * last, because the size is known only once every row is in place.
 */
#pragma once

#include "TempDir.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orbelune::test {

struct Rgb {
    std::uint8_t r, g, b;
};

inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

// Stores the value low byte first, as BMP fields require. The vector must already reach `at + 3`,
// since nothing here grows it.
inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = (v >> (8 * i)) & 0xFF;
    }
}

// File and 40-byte info header only; the caller appends palette and pixels.
inline std::vector<std::uint8_t> BmpHeaders(std::int32_t width, std::int32_t height, int bits,
                                            std::uint32_t compression, std::uint32_t dataOffset,
                                            std::uint32_t coloursUsed = 0) {
    // 14 bytes of file header plus 40 of info header. Fields not set below stay zero, including
    // the file size at offset 2.
    std::vector<std::uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, dataOffset);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    // A negative height keeps its two's complement bits through the cast, which is how BMP marks
    // rows stored top-down.
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, bits);
    Put32(b, 30, compression);
    Put32(b, 46, coloursUsed);
    return b;
}

// A bottom-up 24-bit BMP; pixels are given row 0 = top.
inline std::vector<std::uint8_t> Bmp24(int width, int height, const std::vector<Rgb>& pixels) {
    std::vector<std::uint8_t> b = BmpHeaders(width, height, 24, 0, 54);
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[y * width + x];
            row[x * 3] = p.b;
            row[x * 3 + 1] = p.g;
            row[x * 3 + 2] = p.r;
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orbelune::test
