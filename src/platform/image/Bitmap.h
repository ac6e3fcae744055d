#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/image/Surface.h"

namespace orbelune {

// What the header of a BMP file promises, once it has passed CheckBmpHeader.
struct BmpHeader {
    int width = 0;
    int height = 0;  // always positive; topDown tells the row order
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
};

// Limits on what a BMP may claim before any pixel memory is allocated for it.
inline constexpr int kBmpMaxSide = 32768;
inline constexpr std::int64_t kBmpMaxPixels = 16'000'000;
inline constexpr std::uintmax_t kBmpMaxFileBytes = 128u << 20;

// Checks the file and info headers of a whole BMP file held in memory: a size and pixel count
// within the limits above, a depth and compression Windows reads, and for uncompressed files
// enough bytes for every row. On refusal `why` (if given) says what was wrong.
std::optional<BmpHeader> CheckBmpHeader(std::span<const std::uint8_t> file,
                                        std::string* why = nullptr);

// Decodes a BMP held in memory (SDL does the decoding) and converts it to RGB565 as a 16-bit
// display does. Null when the header is refused or SDL cannot decode it, and then `why` (if
// given) says which.
std::unique_ptr<Surface> DecodeBmp(std::span<const std::uint8_t> file, std::string* why = nullptr);

// Reads and decodes a BMP file; null when it is missing, unreadable, too large, or cannot be
// decoded, and then the file is named once on the game's warnings (and `why` says why).
std::unique_ptr<Surface> DecodeBmpFile(const std::filesystem::path& file,
                                       std::string* why = nullptr);

// Keeps the last picture decoded from a file and hands out copies of it while the file's
// path, size, identity and modification time are unchanged, so a caller that reloads the same
// picture every frame still always gets the file's current contents, at the price of a copy.
class BitmapCache {
public:
    BitmapCache() = default;
    virtual ~BitmapCache() = default;

    std::unique_ptr<Surface> Load(const std::filesystem::path& file);
    // The same without a copy: the cache's own decoded picture, which nobody can change.
    std::shared_ptr<const Surface> Share(const std::filesystem::path& file);
    void Clear();

    int decodes = 0;  // how many times a file was really decoded

private:
    struct Stamp {
        std::string path;
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        std::uintmax_t size = 0;
        std::int64_t mtimeNs = 0;
        std::int64_t ctimeNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static std::optional<Stamp> StampOf(const std::filesystem::path& file);

    std::optional<Stamp> stamp_;
    std::shared_ptr<const Surface> surface_;
};

}  // namespace orbelune
