// Bitmaps through the game's bitmap loader.
#include "FuzzInput.h"
#include "gfx/Display.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto surface = LoadBitmapSurface(fuzz::WriteInput(data, size, ".bmp"), false);
    if (surface && surface->Width() > 0 && surface->Height() > 0) {
        // The last pixel lies furthest into the surface, so a buffer smaller than its claimed size
        // is touched here; volatile keeps the read.
        volatile std::uint16_t corner = surface->Pixel(surface->Width() - 1, surface->Height() - 1);
        (void)corner;
    }
    return 0;
}
