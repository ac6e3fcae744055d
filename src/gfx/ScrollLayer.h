/*
 * Holds a background strip's geometry and scroll position; Draw advances it by speed on each call,
 * so the rate of calls sets the pace.
 */
#pragma once

#include "gfx/Display.h"
#include "platform/image/Rect.h"

namespace orbelune {

// One horizontally wrapping background strip.
class ScrollLayer {
public:
    ScrollLayer() = default;
    virtual ~ScrollLayer() = default;

    void Set(int width, int y, int height, int speed);
    void Draw(int toWork);

    int width = 0;
    int y = 0;
    int height = 0;
    int speed = 0;
    int offset = 0;
    // Columns of the strip's beginning shown at the right edge once offset has reached the end.
    int wrap = 0;
    int usePicture = 0;
    SurfaceSlot slot = 0;
    Rect source;
    Display* display = nullptr;

private:
    void DrawPiece(Rect r, int px, int toWork);
};

inline constexpr int kLayerCount = 5;

}  // namespace orbelune
