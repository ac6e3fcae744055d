#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// 0xRRGGBB.
using Colour = std::uint32_t;
inline constexpr Colour kYellowKey = 0xFFFF00;
inline constexpr Colour kBlackKey = 0x000000;

constexpr int Red(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int Green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr Colour Rgb(int r, int g, int b) {
    return (static_cast<Colour>(r & 0xFF) << 16) | (static_cast<Colour>(g & 0xFF) << 8) |
           static_cast<Colour>(b & 0xFF);
}
// The 5-6-5 value a 16-bit display stores for a colour.
constexpr std::uint16_t To565(Colour c) {
    return static_cast<std::uint16_t>(((Red(c) & 0xF8) << 8) | ((Green(c) & 0xFC) << 3) |
                                      (Blue(c) >> 3));
}
Colour Mix(Colour a, Colour b, double t);  // t 0 gives a, 1 gives b

// A picture being drawn, one colour per pixel, rows top-down.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Colour fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Colour c) {
        if (Inside(x, y)) {
            pixels_[Index(x, y)] = c;
        }
    }
    void FillRect(int x, int y, int w, int h, Colour c);
    // Copies every pixel of src that is not key.
    void Paste(const Canvas& src, int x, int y, Colour key);
    void Flood(Colour c);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

// Nudges every pixel that a 16-bit display would confuse with the key (or with the work
// surface's free value 0xFFFF) to a neighbouring colour, leaving the key itself alone.
void ProtectKey(Canvas& canvas, Colour key);

// Writes an uncompressed bottom-up BMP: 8-bit palettised when the picture has at most 256
// colours, 24-bit otherwise.
void WriteBmp(const Canvas& canvas, const std::filesystem::path& path);

// Writes bytes as they are, throwing when the file cannot be written.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace assetgen
