/*
 * Holds the canvas drawing operations and turns a finished canvas into bytes on disk. The drawing
 * methods write through Set, so whatever falls outside the canvas is dropped. WriteBmp builds the
 * whole file in memory with the little-endian helpers, then hands it to WriteFile, which WriteText
 * also uses. ProtectKey changes colours in place, so it has to run before the canvas is written if
 * the file is to carry the result.
 */
#include "Bmp.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace assetgen {

// Keep t within 0 to 1: Rgb masks each channel to eight bits instead of clamping, so 200 towards
// 250 at t 2 gives 300, stored as 44. Halves round away from zero: 10 towards 20 at 0.25 is 12.5,
// stored as 13.
Colour Mix(Colour a, Colour b, double t) {
    auto lerp = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return Rgb(lerp(Red(a), Red(b)), lerp(Green(a), Green(b)), lerp(Blue(a), Blue(b)));
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Set does the clipping, so the rectangle may hang over an edge; a zero or negative size draws
// nothing.
void Canvas::FillRect(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            Set(i, j, c);
        }
    }
}

// The key test is exact, so a colour one step away from the key is copied.
void Canvas::Paste(const Canvas& src, int x, int y, Colour key) {
    for (int j = 0; j < src.Height(); ++j) {
        for (int i = 0; i < src.Width(); ++i) {
            if (src.At(i, j) != key) {
                Set(x + i, y + j, src.At(i, j));
            }
        }
    }
}

void Canvas::Flood(Colour c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void ProtectKey(Canvas& canvas, Colour key) {
    const std::uint16_t key565 = To565(key);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            Colour c = canvas.At(x, y);
            if (c == key) {
                continue;
            }
            // 0xFFFF is white in 5-6-5. Red 240 keeps 30 in its five-bit field instead of 31,
            // which is enough to leave that value.
            if (To565(c) == 0xFFFF) {
                c = Rgb(240, Green(c), Blue(c));
            }
            // The black key also catches near-blacks such as Rgb(7, 3, 7), which packs to 0; the
            // replacement leaves 1 in each field. For yellow, blue 24 gives a blue field of 3
            // where the key has 0. Another key whose blue lies in 24 to 31 would still collide.
            if (To565(c) == key565) {
                c = key == kBlackKey ? Rgb(12, 6, 10) : Rgb(Red(c), Green(c), 24);
            }
            canvas.Set(x, y, c);
        }
    }
}

namespace {

// BMP fields are little-endian, so the low byte goes first whatever the host's byte order.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

void WriteBmp(const Canvas& canvas, const std::filesystem::path& path) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    std::vector<Colour> palette;
    std::unordered_map<Colour, int> index;
    // Counting stops at the 257th colour: the break leaves the row and this condition then ends
    // the scan.
    for (int y = 0; y < h && palette.size() <= 256; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour c = canvas.At(x, y);
            // The palette size before the push is the new colour's index, so map and palette stay
            // in step.
            if (index.emplace(c, static_cast<int>(palette.size())).second) {
                palette.push_back(c);
                if (palette.size() > 256) {
                    break;
                }
            }
        }
    }
    const bool indexed = palette.size() <= 256;
    const int bits = indexed ? 8 : 24;
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and round up
    // to 16.
    const int stride = ((w * bits / 8) + 3) & ~3;
    const int paletteBytes = indexed ? static_cast<int>(palette.size()) * 4 : 0;
    // 14 bytes of file header and 40 of info header come before the palette.
    const std::uint32_t dataOffset = 14 + 40 + static_cast<std::uint32_t>(paletteBytes);
    const std::uint32_t dataSize =
        static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(h);

    std::vector<std::uint8_t> out;
    out.reserve(dataOffset + dataSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, dataOffset + dataSize);
    Put32(out, 0);
    Put32(out, dataOffset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    Put32(out, 0);  // BI_RGB
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    // The palette holds just the colours used, so its length must be stated; 0 in an 8-bit file
    // would mean 256 entries.
    Put32(out, indexed ? static_cast<std::uint32_t>(palette.size()) : 0);
    Put32(out, 0);
    if (indexed) {
        for (Colour c : palette) {
            out.push_back(static_cast<std::uint8_t>(Blue(c)));
            out.push_back(static_cast<std::uint8_t>(Green(c)));
            out.push_back(static_cast<std::uint8_t>(Red(c)));
            out.push_back(0);
        }
    }
    // The last row goes first, as the positive height in the header promises.
    for (int y = h - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < w; ++x) {
            const Colour c = canvas.At(x, y);
            if (indexed) {
                // The lookup cannot miss here, because an indexed picture was scanned to its end;
                // in the 24-bit case the map is incomplete.
                out.push_back(static_cast<std::uint8_t>(index.at(c)));
            } else {
                out.push_back(static_cast<std::uint8_t>(Blue(c)));
                out.push_back(static_cast<std::uint8_t>(Green(c)));
                out.push_back(static_cast<std::uint8_t>(Red(c)));
            }
        }
        // Without this padding the rows would drift from the stride and the data would fall short
        // of dataSize.
        while (out.size() - rowStart < static_cast<std::size_t>(stride)) {
            out.push_back(0);
        }
    }
    WriteFile(path, out);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this one
    // check covers that case too.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The stream is binary, so line ends are written exactly as they stand in the text.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace assetgen
