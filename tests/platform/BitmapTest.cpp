/*
 * Checks that the bitmap reader refuses headers it cannot honour, and that accepted files decode
 * to 16-bit 5-6-5 pixels. Files are mostly built in memory: headers from the fixture, then palette
 * and pixel bytes appended, then the size field at offset 2 written again to match. The bytes go
 * to CheckBmpHeader or DecodeBmp, or through a temporary folder to DecodeBmpFile. A refusal shows
 * as an empty result.
 */
#include "platform/image/Bitmap.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/BmpFixture.h"

namespace orbelune {
namespace {

using test::BmpHeaders;
using test::Put32;

// The size field can only be written after the resize: 54 header bytes and 16 more give 70. The
// vector comes by value, so the caller's copy keeps its length.
std::vector<std::uint8_t> WithPixels(std::vector<std::uint8_t> b, std::size_t bytes) {
    b.resize(b.size() + bytes, 0);
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

TEST(BitmapHeaderTest, RefusesWhatWindowsWouldNotRead) {
    struct Case {
        std::vector<std::uint8_t> file;
        bool accepted;
        const char* what;
    };
    // Both broken files start from the accepted 2x2 file, so the one changed field alone explains
    // the refusal.
    std::vector<std::uint8_t> notBm = WithPixels(BmpHeaders(2, 2, 24, 0, 54), 16);
    notBm[0] = 'X';
    std::vector<std::uint8_t> badInfo = WithPixels(BmpHeaders(2, 2, 24, 0, 54), 16);
    // Offset 14 comes right after the file header and holds the info header's own size, 40 in a
    // plain BMP.
    Put32(badInfo, 14, 41);
    // A 24-bit row of 2 pixels takes 6 bytes, padded to 8, so two rows need 16 and 15 is refused.
    // The 32769-wide case gets its full padded row of 32772 bytes, so a lack of pixels cannot be
    // the cause. The accepted bit-field case adds 20 bytes: 12 for the three masks between 54 and
    // the data offset 66, then two rows of 4.
    const Case cases[] = {
        {WithPixels(BmpHeaders(2, 2, 24, 0, 54), 16), true, "2x2 24-bit, rows padded to 8"},
        {WithPixels(BmpHeaders(2, 2, 24, 0, 54), 15), false, "last row one byte short"},
        {WithPixels(BmpHeaders(2, -2, 24, 0, 54), 16), true, "top-down"},
        {WithPixels(BmpHeaders(20000, 20000, 24, 0, 54), 0), false, "54 bytes claiming 20000^2"},
        {WithPixels(BmpHeaders(32769, 1, 8, 0, 54), 32772), false, "wider than 32768"},
        {WithPixels(BmpHeaders(4000, 4001, 1, 0, 54), 0), false, "over 16 million pixels"},
        {WithPixels(BmpHeaders(0, 2, 24, 0, 54), 16), false, "zero width"},
        {WithPixels(BmpHeaders(2, 0, 24, 0, 54), 16), false, "zero height"},
        {WithPixels(BmpHeaders(2, INT32_MIN, 24, 0, 54), 16), false, "height -2^31"},
        {WithPixels(BmpHeaders(2, 2, 2, 0, 54), 16), false, "2-bit depth"},
        {WithPixels(BmpHeaders(2, 2, 7, 0, 54), 16), false, "7-bit depth"},
        {WithPixels(BmpHeaders(2, 2, 24, 4, 54), 16), false, "JPEG compression"},
        {WithPixels(BmpHeaders(2, 2, 24, 3, 54), 16), false, "bit fields at 24 bits"},
        {WithPixels(BmpHeaders(2, 2, 24, 1, 54), 16), false, "RLE8 at 24 bits"},
        {WithPixels(BmpHeaders(2, 2, 8, 1, 54), 4), true, "RLE8 at 8 bits"},
        {WithPixels(BmpHeaders(2, -2, 8, 1, 54), 4), false, "RLE8 top-down"},
        {WithPixels(BmpHeaders(2, 2, 4, 2, 54), 4), true, "RLE4 at 4 bits"},
        {WithPixels(BmpHeaders(2, 2, 16, 3, 66), 20), true, "bit fields at 16 bits"},
        {WithPixels(BmpHeaders(2, 2, 24, 0, 1000), 16), false, "data offset past the end"},
        {notBm, false, "no BM signature"},
        {badInfo, false, "unknown info header size"},
        {std::vector<std::uint8_t>(10, 'B'), false, "shorter than a file header"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(CheckBmpHeader(c.file, &why).has_value(), c.accepted) << c.what << ": " << why;
        // Refused files go on to the decoder, which must agree with the header check. Acceptance
        // speaks for the headers alone, so the zero-filled pixels are not decoded.
        if (!c.accepted) {
            EXPECT_FALSE(DecodeBmp(c.file)) << c.what;
        }
    }
}

// A width of 20000 is within the 32768 limit, but the header claims 400 million pixels, 1.2 GB at
// 24 bits. The time bound catches a reader that fills such a buffer before it compares the claim
// with the file.
TEST(BitmapHeaderTest, HugeClaimInTinyFileIsRefusedFast) {
    test::TempDir dir("orbelune-bmp-huge");
    const auto file = dir.path() / "huge.bmp";
    test::WriteFile(file, BmpHeaders(20000, 20000, 24, 0, 54));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(DecodeBmpFile(file));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(BitmapDecodeTest, DepthsAndRowOrderConvertTo565) {
    // 24-bit bottom-up.
    using test::Rgb;
    auto s = DecodeBmp(
        test::Bmp24(2, 2, {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{255, 255, 0}}));
    ASSERT_TRUE(s);
    // Red fills the top 5 bits, green the middle 6 and blue the low 5. The first row of the list
    // is the top one, y = 0.
    EXPECT_EQ(s->Pixel(0, 0), 0xF800);
    EXPECT_EQ(s->Pixel(1, 0), 0x07E0);
    EXPECT_EQ(s->Pixel(0, 1), 0x001F);
    EXPECT_EQ(s->Pixel(1, 1), 0xFFE0);

    // 8-bit top-down with a two-colour palette: (8,16,248) drops its low bits.
    std::vector<std::uint8_t> b = BmpHeaders(3, -1, 8, 0, 62, 2);
    // Two entries of 4 bytes move the pixel data from 54 to 62, the offset given in the header.
    b.insert(b.end(), {248, 16, 8, 0, 255, 255, 255, 0});  // palette entries are B, G, R, 0
    // Three index bytes and one of padding, as a row fills up to a multiple of 4.
    b.insert(b.end(), {0, 1, 0, 0});
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    s = DecodeBmp(b);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Width(), 3);
    // The channels keep 5, 6 and 5 bits: 8, 16 and 248 become 1, 4 and 31, packed as 0x089F.
    EXPECT_EQ(s->Pixel(0, 0), Rgb565(8, 16, 248));
    EXPECT_EQ(s->Pixel(1, 0), 0xFFFF);
}

TEST(BitmapDecodeTest, PaletteEntriesTheFileLacksReadAsBlack) {
    // Two pixels of a palette shorter than the depth can index: the first uses entry 0 (red),
    // the second an index the palette lacks, which shows black as an image tool shows it.
    struct Case {
        const char* name;
        int bits;
        std::uint32_t compression;
        std::uint32_t coloursUsed;
        std::vector<std::uint8_t> pixels;
    };
    // 0x40 starts with the bits 0, 1 and 0x05 is the nibbles 0, 5. The RLE8 bytes are one pixel of
    // index 0, one pixel of index 200, then 0, 1 to end the bitmap.
    const Case cases[] = {
        {"1-bit", 1, 0, 1, {0x40, 0, 0, 0}},
        {"4-bit", 4, 0, 2, {0x05, 0, 0, 0}},
        {"8-bit", 8, 0, 2, {0, 200, 0, 0}},
        {"RLE8", 8, 1, 2, {1, 0, 1, 200, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t dataOffset = 54 + 4 * c.coloursUsed;
        std::vector<std::uint8_t> b =
            BmpHeaders(2, 1, c.bits, c.compression, dataOffset, c.coloursUsed);
        b.insert(b.end(), {0, 0, 255, 0});  // B, G, R, 0
        // This entry is green, so a reader that clamped index 5 or 200 to the last entry would
        // fail the check for black.
        if (c.coloursUsed == 2) {
            b.insert(b.end(), {0, 255, 0, 0});
        }
        b.insert(b.end(), c.pixels.begin(), c.pixels.end());
        Put32(b, 2, static_cast<std::uint32_t>(b.size()));
        std::string why;
        auto s = DecodeBmp(b, &why);
        ASSERT_TRUE(s) << why;
        EXPECT_EQ(s->Width(), 2);
        EXPECT_EQ(s->Pixel(0, 0), 0xF800);
        EXPECT_EQ(s->Pixel(1, 0), 0);
    }
}

TEST(BitmapFileTest, MissingAndTruncatedFilesGiveNothing) {
    test::TempDir dir("orbelune-bmp");
    const auto file = dir.path() / "cut.bmp";
    std::vector<std::uint8_t> whole = test::Bmp24(4, 4, std::vector<test::Rgb>(16, {1, 2, 3}));
    // A row of 4 pixels takes 12 bytes with no padding, so 48 in all; the cut leaves the last
    // pixel out.
    whole.resize(whole.size() - 3);
    test::WriteFile(file, whole);
    EXPECT_FALSE(DecodeBmpFile(file));
    EXPECT_FALSE(DecodeBmpFile(dir.path() / "none.bmp"));
    // A folder can sometimes be opened like a file and fail only when read, so it is a case of its
    // own.
    EXPECT_FALSE(DecodeBmpFile(dir.path()));
}

}  // namespace
}  // namespace orbelune
