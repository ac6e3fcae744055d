/*
 * Checks PNG writing and reading against files made in temporary folders. Written files are
 * decoded with SDL_image rather than with ReadPng, and the alpha cases are encoded with it, so
 * neither side is judged only by its counterpart. The refusal cases derive broken files from one
 * good file by editing its bytes, and run under a watch on SDL's allocator and a capture of
 * stderr, so a refusal must also be cheap and silent.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "platform/image/Png.h"
#include "platform/image/PngReader.h"
#include "platform/image/Surface.h"
#include "platform/sdl/SdlHandles.h"

namespace orbelune {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the file
// can be read at once.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers: 1,000,000 is
// 0x000F4240 and becomes 00 0F 42 40. The string must already reach past at + 3.
void PutBe32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<char>(v >> (24 - 8 * i));
    }
}

// The file with its header's 13 bytes changed by `change`, their checksum made to match, so that
// only what the header says is wrong.
template <typename Change>
std::string WithHeader(std::string png, Change change) {
    change(png);
    // The header chunk's type is at 12 to 15 and its data at 16 to 28; the checksum covers both,
    // 17 bytes, and is stored at 29. Without this step a reader could refuse the file for its
    // checksum and never look at the changed field.
    PutBe32(png, 29, SDL_crc32(0, png.data() + 12, 17));
    return png;
}

// The largest allocation asked of SDL while it lives. Anything over 64 MiB is refused rather
// than taken, so a decoder that believes a header's claim fails here instead of taking memory.
class SdlAllocationWatch {
public:
    // The old functions are saved and watch_ is set before the hooks go in, since each hook
    // reaches both through watch_. The free function stays the same because the hooks take their
    // blocks from the old allocators, so a block may outlive the watch.
    SdlAllocationWatch() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        watch_ = this;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    }
    // A copy's destructor would put the old functions back while the first watch is still in use.
    SdlAllocationWatch(const SdlAllocationWatch&) = delete;
    SdlAllocationWatch& operator=(const SdlAllocationWatch&) = delete;
    ~SdlAllocationWatch() {
        // The hooks come out before watch_ is cleared, or an allocation in between would go
        // through a null pointer.
        SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_);
        watch_ = nullptr;
    }

    std::size_t largest = 0;

private:
    static constexpr std::size_t kRefused = 64u << 20;

    static bool Allowed(std::size_t bytes) {
        // Recorded before the limit is applied, so a refused request still shows in `largest`.
        watch_->largest = std::max(watch_->largest, bytes);
        return bytes <= kRefused;
    }
    static void* SDLCALL Malloc(size_t n) { return Allowed(n) ? watch_->malloc_(n) : nullptr; }
    static void* SDLCALL Calloc(size_t n, size_t size) {
        // The division guards the product: a count and size that would overflow size_t are refused
        // before they are multiplied, and so leave no trace in `largest`.
        return size != 0 && n <= SIZE_MAX / size && Allowed(n * size) ? watch_->calloc_(n, size)
                                                                      : nullptr;
    }
    static void* SDLCALL Realloc(void* p, size_t n) {
        return Allowed(n) ? watch_->realloc_(p, n) : nullptr;
    }

    // SDL's allocation callbacks carry no user pointer, so the hooks find their object here; only
    // one watch may live at a time.
    static inline SdlAllocationWatch* watch_ = nullptr;
    SDL_malloc_func malloc_ = nullptr;
    SDL_calloc_func calloc_ = nullptr;
    SDL_realloc_func realloc_ = nullptr;
    SDL_free_func free_ = nullptr;
};

TEST(PngTest, WritesTheSurfaceWidenedToEightBits) {
    test::TempDir dir("orbelune-png");
    Surface s(3, 2);
    s.Fill(0);
    s.SetPixel(0, 0, 0xF800);
    s.SetPixel(1, 0, 0x07E0);
    s.SetPixel(2, 1, 0x0841);  // 1, 2, 1 in 5-6-5
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(WritePng(s, file));
    std::string why;
    EXPECT_FALSE(WritePng(s, dir.path() / "no" / "such" / "dir.png", &why));
    EXPECT_EQ(why, std::strerror(ENOENT));

    // 8-bit RGB, the kind the browser test and image tools expect of a screenshot.
    const std::string bytes = Bytes(file);
    // The header's data starts at 16 with two 4-byte sizes, which puts the bit depth at 24 and the
    // colour type at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 2) << "colour type";
    const SdlSurface png(IMG_Load(file.c_str()));
    ASSERT_TRUE(png) << IMG_GetError();
    const SdlSurface rgb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB24, 0));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->w, 3);
    EXPECT_EQ(rgb->h, 2);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgb->h; ++y) {
        // Rows are copied one at a time because the pitch may be wider than the 9 bytes of three
        // pixels.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        pixels.insert(pixels.end(), row, row + rgb->w * 3);
    }
    // Widening repeats a channel's top bits below it: 5-bit 1 gives 1 << 3 = 8 and 6-bit 2 gives 2
    // << 2 = 8, hence the last 8, 8, 8, while full channels reach 255.
    const std::vector<std::uint8_t> expected = {255, 0, 0, 0, 255, 0, 0, 0, 0,
                                                0,   0, 0, 0, 0,   0, 8, 8, 8};
    EXPECT_EQ(pixels, expected);
}

TEST(PngTest, AnEmptySurfaceWritesNothing) {
    test::TempDir dir("orbelune-png-empty");
    std::string why;
    EXPECT_FALSE(WritePng(Surface(0, 0), dir / "empty.png", &why));
    EXPECT_EQ(why, std::strerror(EINVAL));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST(PngReaderTest, ReadsAPictureAsArgbAndRefusesWhatItCannotUseLeavingItEmpty) {
    test::TempDir dir("orbelune-pngread");
    Surface s(3, 2);
    s.Fill(0);
    s.SetPixel(0, 0, 0xF800);
    s.SetPixel(2, 1, 0x001F);
    const auto good = dir / "good.png";
    ASSERT_TRUE(WritePng(s, good));

    ArgbPicture picture;
    ASSERT_TRUE(ReadPng(good, 3, picture));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    ASSERT_EQ(picture.pixels.size(), 6u);
    EXPECT_EQ(picture.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(picture.pixels[1], 0xFF000000u);
    EXPECT_EQ(picture.pixels[5], 0xFF0000FFu);

    const std::string whole = Bytes(good);
    Write(dir / "truncated.png", whole.substr(0, whole.size() / 2));
    Write(dir / "text.png", "not a picture at all\n");
    // The end chunk has no data, so it is 12 bytes: length, type and checksum.
    Write(dir / "no-end.png", whole.substr(0, whole.size() - 12));
    Write(dir / "huge.png", WithHeader(whole, [](std::string& png) {
              PutBe32(png, 16, 1'000'000);
              PutBe32(png, 20, 1'000'000);
          }));
    Write(dir / "depth.png", WithHeader(whole, [](std::string& png) { png[24] = 7; }));
    std::string damaged = whole;
    // The chunk's data begins 4 bytes after the start of its name, so this changes the third data
    // byte; the checksum is left as it was and no longer matches.
    damaged[damaged.find("IDAT") + 6] ^= 0x55;
    Write(dir / "damaged.png", damaged);
    struct Case {
        const char* name;
        std::filesystem::path file;
        int maxSide;
    };
    const Case cases[] = {
        {"wider than the largest side", good, 2},
        {"cut off in its pixel data", dir / "truncated.png", 8},
        {"not a PNG", dir / "text.png", 8},
        {"missing", dir / "missing.png", 8},
        {"a folder", dir.path(), 8},
        {"without its end chunk", dir / "no-end.png", 8},
        {"claiming 1,000,000 x 1,000,000 pixels", dir / "huge.png", 1024},
        {"a bit depth PNG does not have", dir / "depth.png", 8},
        {"pixel data that fails its checksum", dir / "damaged.png", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArgbPicture out{1, 1, {0xFFFFFFFFu}};
        // Made anew for each case, so `largest` starts from 0 and the old allocators are back
        // before the next one.
        const SdlAllocationWatch watch;
        testing::internal::CaptureStderr();
        // An EXPECT does not leave the test, so the capture begun above is ended even when this
        // fails.
        EXPECT_FALSE(ReadPng(c.file, c.maxSide, out));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the caller names the file";
        EXPECT_EQ(out.width, 0);
        EXPECT_EQ(out.height, 0);
        EXPECT_TRUE(out.pixels.empty());
        EXPECT_LT(watch.largest, 1u << 20) << "nothing the size of a claimed picture is made";
    }
}

TEST(PngReaderTest, TransparencyBecomesAlpha) {
    test::TempDir dir("orbelune-pngalpha");
    // RGBA, one pixel half and one wholly transparent.
    const SdlSurface rgba(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(rgba);
    // Half alpha over a strong colour shows that the channels come back as stored; multiplied by
    // alpha, 0xFF8000 would return as about 0x804000.
    static_cast<std::uint32_t*>(rgba->pixels)[0] = 0x80FF8000u;
    static_cast<std::uint32_t*>(rgba->pixels)[1] = 0x00000000u;
    ASSERT_EQ(IMG_SavePNG(rgba.get(), (dir / "rgba.png").c_str()), 0);
    // A palette whose first colour is transparent (a tRNS chunk of one entry).
    const SdlSurface indexed(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8));
    ASSERT_TRUE(indexed);
    const SDL_Color colours[] = {{10, 20, 30, 0}, {200, 100, 50, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    // The indices run against the palette's order: the first pixel takes the opaque entry, 200,
    // 100, 50, which is 0xFFC86432, and the second the transparent one.
    static_cast<std::uint8_t*>(indexed->pixels)[0] = 1;
    static_cast<std::uint8_t*>(indexed->pixels)[1] = 0;
    ASSERT_EQ(IMG_SavePNG(indexed.get(), (dir / "indexed.png").c_str()), 0);

    // The first pixel as it was written; the second wholly transparent.
    const std::pair<const char*, std::uint32_t> cases[] = {{"rgba.png", 0x80FF8000u},
                                                           {"indexed.png", 0xFFC86432u}};
    for (const auto& [name, first] : cases) {
        SCOPED_TRACE(name);
        ArgbPicture picture;
        ASSERT_TRUE(ReadPng(dir / name, 2, picture));
        ASSERT_EQ(picture.pixels.size(), 2u);
        EXPECT_EQ(picture.pixels[0], first);
        // Only alpha is compared, as the colour under it differs between the two sources: black in
        // one, 10, 20, 30 in the other.
        EXPECT_EQ(picture.pixels[1] >> 24, 0u);
    }
}

}  // namespace
}  // namespace orbelune
