#include "game/Credits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/BmpFixture.h"
#include "sound/SoundBank.h"

namespace orbelune {
namespace {

// A credits picture whose every row is painted with its own row number, so the back buffer's
// top row tells which picture row is shown there.
class CreditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        display.Init(640, 480, 16);
        auto picture = std::make_unique<Surface>(640, 1440);
        for (int row = 0; row < 1440; ++row) {
            for (int col = 0; col < 640; ++col) {
                picture->SetPixel(col, row, row);
            }
        }
        display.PutSlot(11, std::move(picture), 0);
        soundBank.journal = &journal;
        credits.SetDisplay(&display);
        credits.SetSoundBank(&soundBank);
        credits.slot = 11;
        credits.SetHeight(1440);
        credits.Reset();
    }

    int TopRow() const { return display.backBuffer->Pixel(0, 0); }
    int BottomRow() const { return display.backBuffer->Pixel(639, 479); }

    Display display;
    SoundBank soundBank;
    std::vector<SoundCall> journal;
    Credits credits;
};

// The picture has 1440 rows, of which 480 fit on the screen. It stands at row 0 for 102 frames,
// moves one row a frame up to row 959 in frame 1061, as 1061 - 102 = 959, and is held there until
// frame 1263.
TEST_F(CreditsTest, FullRunIsStillThenScrollingThenHeld) {
    std::vector<int> top;
    std::vector<int> results;
    for (int frame = 1; frame <= 1263; ++frame) {
        results.push_back(credits.Frame());
        top.push_back(TopRow());
    }
    for (int f = 1; f <= 102; ++f) {
        ASSERT_EQ(top[f - 1], 0) << "frame " << f;
    }
    for (int f = 103; f <= 1061; ++f) {
        ASSERT_EQ(top[f - 1], f - 102) << "frame " << f;
    }
    for (int f = 1062; f <= 1263; ++f) {
        ASSERT_EQ(top[f - 1], 959) << "frame " << f;
    }
    EXPECT_EQ(BottomRow(), 1438) << "row 1439 is never shown";
    for (int f = 1; f <= 1262; ++f) {
        ASSERT_EQ(results[f - 1], 1) << "frame " << f;
    }
    EXPECT_EQ(results.back(), 0);

    int looped = 0;
    for (const SoundCall& c : journal) {
        looped += c == SoundCall{SoundCall::kPlayLooped, 9};
    }
    EXPECT_EQ(looped, 1061) << "the music is asked for in every scrolling-phase frame";
    EXPECT_EQ(journal.back(), (SoundCall{SoundCall::kStop, 9}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), SoundCall{SoundCall::kStop, 9}), 1);

    // Entered again, the credits start from row 0.
    credits.Reset();
    EXPECT_EQ(credits.Frame(), 1);
    EXPECT_EQ(TopRow(), 0);
}

// SetUp has already filled slot 11, so the null check shows that a failed load also removes the
// picture that was there.
TEST_F(CreditsTest, LoadPictureUsesTheSlotItIsGiven) {
    Credits c;
    c.SetDisplay(&display);
    c.LoadPicture("/no/such/CREDIT.bmp", 11, 0);
    EXPECT_EQ(c.slot, 11);
    EXPECT_EQ(display.slots[11], nullptr) << "a missing picture leaves the slot empty";
    // With no picture the credits still run their full length.
    c.SetHeight(1440);
    c.Reset();
    // The count starts at 1 because the last call, which returns 0, is not counted inside the
    // loop.
    int frames = 1;
    while (c.Frame() == 1 && frames < 5000) {
        ++frames;
    }
    EXPECT_EQ(frames, 1263);
}

// The picture is read when the credits first show, not when it is named, and once.
TEST_F(CreditsTest, ThePictureIsReadWhenTheCreditsFirstShow) {
    test::TempDir dir("credits-picture");
    const auto file = dir.path() / "CREDIT.bmp";
    test::WriteFile(file, test::Bmp24(640, 480, std::vector<test::Rgb>(640 * 480, {0, 0, 255})));
    credits.LoadPicture(file, 11, 0);
    EXPECT_EQ(display.slots[11], nullptr);
    EXPECT_EQ(credits.Frame(), 1);
    ASSERT_NE(display.slots[11], nullptr);
    EXPECT_EQ(TopRow(), 0x001F);  // blue in RGB565
    std::filesystem::remove(file);
    credits.Reset();
    EXPECT_EQ(credits.Frame(), 1);
    EXPECT_NE(display.slots[11], nullptr) << "not read again";
}

}  // namespace
}  // namespace orbelune
