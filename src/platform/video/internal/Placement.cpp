/*
 * Fits a frame into a window, and a window into the usable screen area, by integer arithmetic
 * alone. Nothing here keeps state; both scaling paths of PlacePicture end in Centred, and
 * ScaleThatFits caps its answer with FitScale.
 */
#include "Placement.h"

#include <algorithm>

namespace orbelune {

namespace {

Placement Centred(int windowW, int windowH, int w, int h) {
    return Placement{(windowW - w) / 2, (windowH - h) / 2, w, h};
}

}  // namespace

Placement PlacePicture(int windowW, int windowH, int frameW, int frameH, bool wholeScale) {
    if (windowW < 1 || windowH < 1 || frameW < 1 || frameH < 1) {
        return {};
    }
    if (wholeScale) {
        // Zero when the window is smaller than the frame either way, which falls through to the
        // aspect fit. A 320 x 240 frame in 1000 x 700 gets min(3, 2) = 2.
        const int k = std::min(windowW / frameW, windowH / frameH);
        if (k >= 1) {
            return Centred(windowW, windowH, frameW * k, frameH * k);
        }
    }
    int w = windowW;
    // Tries the full width first: 640 x 480 in 1000 x 700 gives height 750, too tall, so the
    // height becomes 700 and the width 933.
    int h = static_cast<int>(static_cast<long long>(w) * frameH / frameW);
    if (h > windowH) {
        h = windowH;
        w = static_cast<int>(static_cast<long long>(h) * frameW / frameH);
    }
    return Centred(windowW, windowH, w, h);
}

int FitScale(int usableW, int usableH, int frameW, int frameH) {
    if (frameW < 1 || frameH < 1) {
        return 1;
    }
    return std::max(1, std::min(usableW / frameW, usableH / frameH));
}

bool ShowsWhole(const Placement& usable, const Borders& borders, const Placement& window) {
    return window.x >= usable.x && window.x + window.w <= usable.x + usable.w &&
           window.y - borders.top >= usable.y && window.y + window.h <= usable.y + usable.h;
}

int ScaleThatFits(int wanted, int usableW, int usableH, const Borders& borders, int frameW,
                  int frameH) {
    // Only the title bar is subtracted, matching what ShowsWhole demands.
    const int fits = FitScale(usableW, usableH - borders.top, frameW, frameH);
    return wanted < 1 ? fits : std::min(wanted, fits);
}

Placement CentreWindow(const Placement& usable, const Borders& borders, int w, int h) {
    const int outerW = w + borders.left + borders.right;
    const int outerH = h + borders.top + borders.bottom;
    const int x = outerW <= usable.w ? (usable.w - outerW) / 2 + borders.left
                                     : std::max(0, (usable.w - w) / 2);
    const int y = outerH <= usable.h ? (usable.h - outerH) / 2 + borders.top : borders.top;
    return Placement{usable.x + x, usable.y + y, w, h};
}

}  // namespace orbelune
