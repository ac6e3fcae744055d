/*
 * Checks drawing from slots to the back buffer and work surface, colour key matching, and the
 * loading of slots and pictures. The fixture fills the back buffer with a marker colour and puts a
 * small sprite in slot 3, so the tests can find what was drawn by looking for pixels that changed.
 * Game coordinates have y pointing up from the bottom of the screen, while surface pixels count
 * down from the top, so expected rows come from 480 - y - height. The tests outside the fixture
 * build their own Display or Surface.
 */
#include "gfx/Display.h"

#include <gtest/gtest.h>

#include "platform/BmpFixture.h"

namespace orbelune {
namespace {

constexpr std::uint16_t kBlue = Rgb565(0, 0, 255);
constexpr std::uint16_t kRed = Rgb565(255, 0, 0);
// Differs from the sprite's colours, from black and from white, so an untouched pixel cannot be
// mistaken for a drawn one.
constexpr std::uint16_t kBack = 0x1234;

// A display without a window, a 40 x 30 red sprite in slot 3 whose column 0 is blue and whose
// pixel (1, 0) carries the key.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.Init(640, 480, 16));
        display.backBuffer->Fill(kBack);
        auto sprite = std::make_unique<Surface>(40, 30);
        sprite->Fill(kRed);
        for (int y = 0; y < 30; ++y) {
            sprite->SetPixel(0, y, kBlue);
        }
        // Set after the fill, which would overwrite it. The value 0 matches the key given to
        // PutSlot.
        sprite->SetPixel(1, 0, 0);
        display.PutSlot(3, std::move(sprite), 0);
    }

    // Bounding box of the pixels that are not the background.
    Rect Drawn() const {
        // Starts inside out, so the first differing pixel sets all four edges. right and bottom
        // are exclusive, hence the + 1.
        Rect box{640, 480, -1, -1};
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (display.backBuffer->Pixel(x, y) != kBack) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
            }
        }
        // right stays -1 when no pixel differed.
        return box.right < 0 ? Rect{} : box;
    }

    Display display;
};

// Covers each edge and a miss on each side. For y = 460 the sprite's top is at 480 - 460 - 30 =
// -10, so 10 rows are lost and rows 0..19 are drawn.
TEST_F(DisplayTest, ClippedDrawLandsAndCutsAtTheScreenEdges) {
    struct Case {
        int x, y;
        Rect expected;  // screen box of what is drawn; empty when nothing is
        const char* what;
    };
    const Case cases[] = {
        {0, 0, {0, 450, 40, 480}, "game (0,0) is the bottom-left corner"},
        {-10, 0, {0, 450, 30, 480}, "x = -10 loses 10 columns"},
        {600, 100, {600, 350, 640, 380}, "ending exactly at 640 is not cut"},
        {610, 100, {610, 350, 640, 380}, "past the right edge is cut at 639"},
        {100, 460, {100, 0, 140, 20}, "top 10 rows above the screen are lost"},
        {100, -20, {100, 470, 140, 480}, "bottom rows below the screen are lost"},
        {700, 100, {}, "wholly right of the screen"},
        {-50, 100, {}, "wholly left of the screen"},
        {100, 500, {}, "wholly above the screen"},
        {100, -40, {}, "wholly below the screen"},
    };
    for (const Case& c : cases) {
        // Wiped for each case, or the box would include earlier sprites.
        display.backBuffer->Fill(kBack);
        display.Draw(c.x, c.y, 3, {0, 0, 40, 30}, 1);
        EXPECT_EQ(Drawn(), c.expected) << c.what;
    }
}

TEST_F(DisplayTest, ClippedDrawKeepsSourceColumnsAndKey) {
    display.Draw(-10, 0, 3, {0, 0, 40, 30}, 1);
    // With 10 columns cut, screen column 0 shows sprite column 10.
    EXPECT_EQ(display.backBuffer->Pixel(0, 450), kRed) << "blue column 0 was cut off";
    display.backBuffer->Fill(kBack);
    display.Draw(0, 0, 3, {0, 0, 40, 30}, 1);
    EXPECT_EQ(display.backBuffer->Pixel(0, 450), kBlue);
    EXPECT_EQ(display.backBuffer->Pixel(1, 450), kBack) << "keyed pixel is transparent";
}

TEST_F(DisplayTest, UnclippedDrawIsOpaqueAndRefusedPastTheScreen) {
    display.Draw(0, 0, 3, {0, 0, 40, 30}, 0);
    // Sprite pixel (1, 0) holds the key value 0 and is copied as black.
    EXPECT_EQ(display.backBuffer->Pixel(1, 450), 0) << "no key without clipping";
    display.backBuffer->Fill(kBack);
    // One column too far on either side: 601 + 40 = 641. The whole sprite is dropped, not cut.
    for (int x : {-1, 601}) {
        display.Draw(x, 0, 3, {0, 0, 40, 30}, 0);
        EXPECT_EQ(Drawn(), Rect{}) << x;
    }
    // The top would be at 480 - 451 - 30 = -1.
    display.Draw(0, 451, 3, {0, 0, 40, 30}, 0);
    EXPECT_EQ(Drawn(), Rect{}) << "top above the screen";
}

TEST_F(DisplayTest, WorkSurfaceAndPicture) {
    display.ClearWork();
    display.DrawWork(0, 0, 3, {0, 0, 40, 30}, 1);
    auto lock = display.LockWork();
    ASSERT_TRUE(lock);
    // The pitch is in bytes: 640 pixels of 2 bytes. After the cast to 16-bit pixels a row is 640
    // elements.
    EXPECT_EQ(lock->pitch, 1280);
    const auto* rows = reinterpret_cast<const std::uint16_t*>(lock->pixels);
    // Row 449 is just above the sprite and shows that ClearWork fills with white.
    EXPECT_EQ(rows[449 * 640], 0xFFFF);
    EXPECT_EQ(rows[450 * 640], kBlue);
    EXPECT_EQ(rows[450 * 640 + 1], 0xFFFF) << "keyed";
    // rows points into the locked surface, so the reads are done before this.
    display.UnlockWork();
    EXPECT_EQ(display.backBuffer->Pixel(0, 450), kBack) << "work blits leave the screen alone";

    auto picture = std::make_unique<Surface>(640, 480);
    picture->Fill(0);
    display.picture = std::move(picture);
    display.DrawPicture(-5, 0, {0, 0, 640, 480});
    // The picture is 640 wide and starts at -5, so 634 is the last column it covers.
    EXPECT_EQ(display.backBuffer->Pixel(634, 0), 0) << "picture slot draws opaque black";
    EXPECT_EQ(display.backBuffer->Pixel(635, 0), kBack) << "clipped by 5 columns";
}

TEST_F(DisplayTest, EmptyOrBadSlotDrawsNothingAndReleaseTwiceIsHarmless) {
    // Slot 4 was never filled; -1 and 100 are not valid slot numbers.
    for (int slot : {4, -1, 100}) {
        display.Draw(0, 0, slot, {0, 0, 40, 30}, 1);
    }
    EXPECT_EQ(Drawn(), Rect{});
    display.Release();
    EXPECT_FALSE(display.backBuffer);
    EXPECT_FALSE(display.slots[3]);
    EXPECT_FALSE(display.LockWork());
    display.Release();
    // Drawing after Release must do nothing, as sprite and back buffer are both gone.
    display.Draw(0, 0, 3, {0, 0, 40, 30}, 1);
}

// One call has a wrong size, the other a wrong depth, and neither may create a back buffer.
TEST(DisplayInitTest, RefusesAnyOtherMode) {
    Display d;
    EXPECT_FALSE(d.Init(800, 600, 16));
    EXPECT_FALSE(d.Init(640, 480, 32));
    EXPECT_FALSE(d.backBuffer);
}

// A ColourRef holds red in its lowest byte, so 0xFFFF is red plus green, yellow, and becomes
// 0xFFE0. 0x070307 becomes 0 because 565 drops the low 3 bits of red and blue and the low 2 of
// green.
TEST(ColourKeyTest, KeysMapToTheNearest565ValueAndPixelZeroIsRestored) {
    struct Case {
        ColourRef key;
        std::uint32_t expected;
    };
    for (const Case& c : {Case{0xFFFF, 0xFFE0}, Case{0, 0}, Case{0xFFFFFF, 0xFFFF},
                          Case{0x0000FF, 0xF800}, Case{0x070307, 0}}) {
        Surface s(2, 2);
        // A marker in pixel (0, 0), which must be unchanged after matching.
        s.SetPixel(0, 0, 0xABCD);
        EXPECT_EQ(MatchColour(s, c.key), c.expected) << std::hex << c.key;
        EXPECT_EQ(s.Pixel(0, 0), 0xABCD);
    }
    Surface s(1, 1);
    s.SetPixel(0, 0, 0x4321);
    EXPECT_EQ(MatchColour(s, kInvalidColour), 0x4321u) << "invalid colour only reads";
}

TEST(LoadSlotTest, BmpKeysAndMissingFile) {
    using test::Rgb;
    test::TempDir dir("orbelune-display");
    const Rgb yellow{255, 255, 0}, white{255, 255, 255}, black{0, 0, 0}, green{0, 255, 0};
    const auto file = dir.path() / "sprite.bmp";
    // Rows run from the top: white and yellow, then black and green. Drawn at (0, 0), they land on
    // screen rows 478 and 479.
    test::WriteFile(file, test::Bmp24(2, 2, {white, yellow, black, green}));

    Display d;
    ASSERT_TRUE(d.Init(640, 480, 16));
    // The key 0xFFFF is yellow here, though the same number as a 565 pixel is white.
    d.LoadSlot(file, 5, 0xFFFF);
    ASSERT_TRUE(d.slots[5]);
    EXPECT_EQ(d.slots[5]->Width(), 2);
    EXPECT_EQ(d.slots[5]->colourKey, 0xFFE0);
    EXPECT_EQ(d.slots[5]->Pixel(0, 0), 0xFFFF) << "pixel (0,0) restored after matching";
    d.backBuffer->Fill(kBack);
    d.Draw(0, 0, 5, {0, 0, 2, 2}, 1);
    EXPECT_EQ(d.backBuffer->Pixel(0, 478), 0xFFFF) << "white is drawn";
    EXPECT_EQ(d.backBuffer->Pixel(1, 478), kBack) << "yellow is transparent";
    EXPECT_EQ(d.backBuffer->Pixel(0, 479), 0) << "black is drawn under the yellow key";

    // The same file with another key: the key belongs to the slot's surface.
    d.LoadSlot(file, 6, 0);
    ASSERT_TRUE(d.slots[6]);
    EXPECT_EQ(d.slots[6]->colourKey, 0);
    d.backBuffer->Fill(kBack);
    d.Draw(0, 0, 6, {0, 0, 2, 2}, 1);
    EXPECT_EQ(d.backBuffer->Pixel(0, 479), kBack) << "black is transparent under key 0";
    EXPECT_EQ(d.backBuffer->Pixel(1, 479), Rgb565(0, 255, 0));

    // Slot 5 still holds the sprite, so this also shows that a failed load does not keep the old
    // one.
    d.LoadSlot(dir.path() / "missing.bmp", 5, 0xFFFF);
    EXPECT_FALSE(d.slots[5]) << "a failed load leaves the slot empty";
    d.backBuffer->Fill(kBack);
    d.Draw(0, 0, 5, {0, 0, 2, 2}, 1);
    EXPECT_EQ(d.backBuffer->Pixel(0, 478), kBack);
}

TEST(LoadPictureTest, ReusesAnUnchangedFileAndFollowsChanges) {
    using test::Rgb;
    test::TempDir dir("orbelune-picture");
    const auto file = dir.path() / "title.bmp";
    test::WriteFile(file, test::Bmp24(1, 1, {Rgb{255, 0, 0}}));
    Display d;
    // No Init before this: loading a picture does not need the display mode.
    d.LoadPicture(file);
    // Kept only to compare addresses after the second load.
    const Surface* first = d.picture.get();
    d.LoadPicture(file);
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(d.picture->Pixel(0, 0), kRed);
    // Two loads, one decode.
    EXPECT_EQ(d.pictureCache.decodes, 1);
    EXPECT_EQ(d.picture.get(), first) << "an unchanged picture is shown as decoded, not copied";

    // The new picture is two pixels wide, so the file size changes as well as the colour: a row
    // grows from 4 to 8 bytes with padding.
    test::WriteFile(file, test::Bmp24(2, 1, {Rgb{0, 0, 255}, Rgb{0, 0, 255}}));
    d.LoadPicture(file);
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(d.picture->Pixel(0, 0), kBlue) << "a rewritten file is decoded again";
    std::filesystem::remove(file);
    // The cached picture must not stand in for a file that is gone.
    d.LoadPicture(file);
    EXPECT_FALSE(d.picture) << "a vanished file empties the picture slot";
}

}  // namespace
}  // namespace orbelune
