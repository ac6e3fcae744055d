/*
 * Keeps the surfaces a frame is put together on and copies pictures between them. Sprites come
 * from numbered slots and the full-screen picture from a shared cache; they go into the back
 * buffer, which Present hands to the window, or, for sprites, into the work surface, which is read
 * through LockWork. Callers give y upwards from the bottom of the screen, and the blits turn it
 * into a top-down row. Init creates both targets; before it, and after Release, drawing does
 * nothing.
 */
#include "gfx/Display.h"

#include "platform/video/Video.h"

namespace orbelune {

namespace {

constexpr const char* kInitFailedText = "Direct X 초기화 실패";
constexpr const char* kInitFailedCaption = "Pomtary Game";

}  // namespace

Display::~Display() {
    Release();
}

bool Display::Init(int width, int height, int bitsPerPixel) {
    const bool modeOk = width == kScreenWidth && height == kScreenHeight && bitsPerPixel == 16 &&
                        (!window || window->SetMode(width, height));
    if (!modeOk) {
        if (window) {
            window->Hide();
            window->ShowMessage(kInitFailedText, kInitFailedCaption);
            window->Destroy();
        }
        return false;
    }
    backBuffer = std::make_unique<Surface>(width, height);
    workSurface = std::make_unique<Surface>(width, height);
    initialised = true;
    return true;
}

namespace {

// One axis of the clip: a picture that starts before the screen starts at its edge, and one that
// reaches the far edge is cut there.
void ClipAxis(int& at, int& from, int& to, int screen) {
    // At -20 with source 0..100, 20 is cut from the front: source 20..100 at 0. At 600 on a 640
    // axis, 60 is cut from the end: source 0..40.
    if (at < 0) {
        from += -at;
        at = 0;
    }
    const int length = to - from;
    if (at + length >= screen) {
        to -= at + length - screen;
    }
}

}  // namespace

void Display::Clip(int& x, int& y, Rect& source) {
    ClipAxis(x, source.left, source.right, kScreenWidth);
    ClipAxis(y, source.top, source.bottom, kScreenHeight);
}

void Display::Blit(Surface* target, int x, int y, SurfaceSlot slot, Rect source, int clipped) {
    if (!target || slot < 0 || slot >= kSlotCount || !slots[slot]) {
        return;
    }
    // y is the distance of the picture's lower edge from the screen's bottom, so 145 rows at y 0
    // start at row 335. It is worked out before clipping, which expects top-down rows and changes
    // the source height.
    int row = kScreenHeight - y - (source.bottom - source.top);
    // One flag picks both clipping and the colour key; other values copy the whole source
    // opaquely.
    if (clipped == 1) {
        Clip(x, row, source);
        BlitKeyed(*target, x, row, *slots[slot], source);
    } else {
        BlitOpaque(*target, x, row, *slots[slot], source);
    }
}

void Display::Draw(int x, int y, SurfaceSlot slot, Rect source, int clipped) {
    Blit(backBuffer.get(), x, y, slot, source, clipped);
}

void Display::DrawWork(int x, int y, SurfaceSlot slot, Rect source, int clipped) {
    Blit(workSurface.get(), x, y, slot, source, clipped);
}

void Display::DrawPicture(int x, int y, Rect source) {
    if (!backBuffer || !picture) {
        return;
    }
    int row = kScreenHeight - y - (source.bottom - source.top);
    Clip(x, row, source);
    BlitOpaque(*backBuffer, x, row, *picture, source);
}

void Display::ClearWork() {
    if (workSurface) {
        workSurface->Fill(kWorkFree);
    }
}

std::optional<WorkLock> Display::LockWork() {
    if (!workSurface) {
        return std::nullopt;
    }
    workLocked_ = true;
    // The pitch is in bytes, hence the byte pointer. It points into workSurface, so it must not be
    // used after Release.
    return WorkLock{reinterpret_cast<const std::uint8_t*>(workSurface->Pixels()),
                    workSurface->Pitch()};
}

void Display::UnlockWork() {
    workLocked_ = false;
}

void Display::Present() {
    if (window && backBuffer) {
        window->Present(*backBuffer);
    }
}

void Display::LoadSlot(const std::filesystem::path& file, SurfaceSlot slot, ColourRef colourKey) {
    if (slot < 0 || slot >= kSlotCount) {
        return;
    }
    slots[slot].reset();
    PutSlot(slot, LoadBitmapSurface(file, true), colourKey);
}

void Display::LoadPicture(const std::filesystem::path& file) {
    picture = pictureCache.Share(file);
}

void Display::PutSlot(SurfaceSlot slot, std::unique_ptr<Surface> surface, ColourRef colourKey) {
    if (slot < 0 || slot >= kSlotCount) {
        return;
    }
    // A null surface leaves the slot empty, and Blit then draws nothing for it.
    slots[slot] = std::move(surface);
    if (slots[slot]) {
        SetColourKey(*slots[slot], colourKey);
    }
}

// Can run more than once, as the destructor calls it again. The window is only borrowed and is
// left alone.
void Display::Release() {
    backBuffer.reset();
    for (auto& slot : slots) {
        slot.reset();
    }
    picture.reset();
    workSurface.reset();
    pictureCache.Clear();
    workLocked_ = false;
    initialised = false;
}

std::unique_ptr<Surface> LoadBitmapSurface(const std::filesystem::path& file,
                                           bool /*inVideoMemory*/) {
    // Every surface lives in main memory here; the flag only named the memory pool.
    return DecodeBmpFile(file);
}

std::uint32_t MatchColour(Surface& surface, ColourRef colour) {
    if (surface.Width() < 1 || surface.Height() < 1) {
        return 0xFFFFFFFFu;  // nothing to lock
    }
    // The colour is written to the top-left pixel and read back as the surface stores it, then the
    // pixel is restored: 0xFFFF, red and green, gives 0xFFE0. kInvalidColour skips the write, so
    // the result is the picture's own top-left colour.
    const bool write = colour != kInvalidColour;
    const std::uint16_t saved = surface.Pixel(0, 0);
    if (write) {
        surface.SetPixel(0, 0, Rgb565(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    }
    const std::uint32_t v = surface.Pixel(0, 0);
    if (write) {
        surface.SetPixel(0, 0, saved);
    }
    return v;
}

void SetColourKey(Surface& surface, ColourRef colour) {
    surface.colourKey = static_cast<std::uint16_t>(MatchColour(surface, colour));
}

}  // namespace orbelune
