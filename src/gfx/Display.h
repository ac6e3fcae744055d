#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/image/Bitmap.h"
#include "platform/image/Rect.h"
#include "platform/image/Surface.h"

namespace orbelune {

class Video;

using SurfaceSlot = int;
using ColourRef = std::uint32_t;  // 0x00BBGGRR
inline constexpr ColourRef kInvalidColour = 0xFFFFFFFFu;
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kSlotCount = 100;
inline constexpr std::uint16_t kWorkFree = 0xFFFF;

struct WorkLock {
    const std::uint8_t* pixels = nullptr;  // first pixel of the top row
    int pitch = 0;                         // bytes from one row to the next
};

// The one object through which everything reaches the screen: 100 sprite slots, the picture
// slot, the back buffer and the invisible work surface that the obstacle grid is sampled from.
// Without a window (tests, tools) every operation works on the surfaces and Present shows
// nothing.
class Display {
public:
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    virtual ~Display();

    bool Init(int width, int height, int bitsPerPixel);
    void Draw(int x, int y, SurfaceSlot slot, Rect source, int clipped);
    void DrawWork(int x, int y, SurfaceSlot slot, Rect source, int clipped);
    void DrawPicture(int x, int y, Rect source);
    static void Clip(int& x, int& y, Rect& source);
    void ClearWork();
    std::optional<WorkLock> LockWork();
    void UnlockWork();
    void Present();
    void LoadSlot(const std::filesystem::path& file, SurfaceSlot slot, ColourRef colourKey);
    void LoadPicture(const std::filesystem::path& file);
    void Release();

    // Installs a decoded picture in a slot as LoadSlot would (tests, cached loads).
    void PutSlot(SurfaceSlot slot, std::unique_ptr<Surface> surface, ColourRef colourKey);

    bool initialised = false;
    std::unique_ptr<Surface> backBuffer;
    std::unique_ptr<Surface> workSurface;
    std::array<std::unique_ptr<Surface>, kSlotCount> slots;
    // Shared with the picture cache: a picture reloaded every frame is shown without a copy.
    std::shared_ptr<const Surface> picture;
    Video* window = nullptr;  // null: no window, nothing is shown
    // The title menu reloads its picture every frame: unchanged files are not decoded again.
    BitmapCache pictureCache;

private:
    void Blit(Surface* target, int x, int y, SurfaceSlot slot, Rect source, int clipped);
    bool workLocked_ = false;
};

std::unique_ptr<Surface> LoadBitmapSurface(const std::filesystem::path& file, bool inVideoMemory);
std::uint32_t MatchColour(Surface& surface, ColourRef colour);
void SetColourKey(Surface& surface, ColourRef colour);

}  // namespace orbelune
