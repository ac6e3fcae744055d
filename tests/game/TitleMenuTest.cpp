#include "game/TitleMenu.h"

#include <gtest/gtest.h>

#include "gfx/Display.h"
#include "platform/BmpFixture.h"
#include "platform/files/DataPaths.h"

namespace orbelune {
namespace {

using test::Rgb;

TEST(TitleMenuTest, ShowsThePictureOfTheSelectionReadEveryFrame) {
    test::TempDir dir("title-menu");
    std::filesystem::create_directories(dir.path() / "Image");
    const Rgb colours[3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
    for (int i = 0; i < 3; ++i) {
        test::WriteFile(dir.path() / "Image" / ("Start" + std::to_string(i + 1) + ".bmp"),
                        test::Bmp24(640, 480, std::vector<Rgb>(640 * 480, colours[i])));
    }
    DataPaths paths(dir.path());
    Display display;
    display.Init(640, 480, 16);
    TitleMenu menu;

    // Start, credits, down to exit, and back up: each frame shows its own entry's picture.
    for (int selection : {0, 1, 2, 1, 0}) {
        menu.Frame(display, paths, selection);
        const Rgb c = colours[selection];
        EXPECT_EQ(display.backBuffer->Pixel(320, 240), Rgb565(c.r, c.g, c.b)) << selection;
        ASSERT_NE(display.picture, nullptr);
        EXPECT_EQ(display.picture->Pixel(0, 0), Rgb565(c.r, c.g, c.b)) << selection;
    }

    // A missing picture leaves the picture slot empty; the back buffer keeps what it held.
    std::filesystem::remove(dir.path() / "Image" / "Start2.bmp");
    menu.Frame(display, DataPaths(dir.path()), 1);
    EXPECT_EQ(display.picture, nullptr);
    EXPECT_EQ(display.backBuffer->Pixel(320, 240), Rgb565(200, 0, 0));
}

}  // namespace
}  // namespace orbelune
