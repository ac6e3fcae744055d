#pragma once

namespace orbelune {

// Where the picture goes in a window: the rectangle it is scaled into.
struct Placement {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The largest picture of the frame's aspect that fits the window, centred; with `wholeScale`
// the largest whole-number multiple of the frame that fits instead (a window smaller than the
// frame itself gets the aspect fit, since a whole scale of 1 would not show all of it).
Placement PlacePicture(int windowW, int windowH, int frameW, int frameH, bool wholeScale);

// The largest whole-number window scale whose window fits the usable area, at least 1.
int FitScale(int usableW, int usableH, int frameW, int frameH);

// The window manager's frame around a window: title bar and edges, in pixels.
struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend bool operator==(const Borders&, const Borders&) = default;
};

// The scale a window opens at: `wanted` (0: the largest), lowered while the window in its frame
// would not fit the usable area; at least 1.
int ScaleThatFits(int wanted, int usableW, int usableH, const Borders& borders, int frameW,
                  int frameH);

// Where a window of w x h goes: centred, with its frame, in the usable area (x, y, w, h of the
// area), or at its top left when the frame is larger. The place is the window's own, inside the
// frame.
Placement CentreWindow(const Placement& usable, const Borders& borders, int w, int h);

}  // namespace orbelune
