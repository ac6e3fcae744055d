#include "game/TitleMenu.h"

#include <array>

#include "gfx/Display.h"
#include "platform/files/DataPaths.h"

namespace orbelune {

namespace {

constexpr std::array<const char*, 3> kMenuPictures = {
    "Image\\Start1.bmp",
    "Image\\Start2.bmp",
    "Image\\Start3.bmp",
};

}  // namespace

TitleMenu::~TitleMenu() = default;

void TitleMenu::Frame(Display& display, const DataPaths& paths, int selection) {
    // Read from its file on every menu frame, as the game always did.
    if (selection >= 0 && selection < static_cast<int>(kMenuPictures.size())) {
        display.LoadPicture(paths.Resolve(kMenuPictures[selection]));
    }
    display.DrawPicture(0, 0, Rect{0, 0, kScreenWidth, kScreenHeight});
    display.Present();
}

}  // namespace orbelune
