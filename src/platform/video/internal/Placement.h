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

// Whether a window shows whole in the usable area (x, y, w, h of the area): all of the window and
// its title bar. The frame's thin edges may run past the sides and the bottom, as those of any
// window as wide as the screen do.
bool ShowsWhole(const Placement& usable, const Borders& borders, const Placement& window);

// The scale a window opens at: `wanted` (0: the largest), lowered while the window would not show
// whole in the usable area; at least 1.
int ScaleThatFits(int wanted, int usableW, int usableH, const Borders& borders, int frameW,
                  int frameH);

// Where a window of w x h goes: its frame centred in the usable area, or where the frame is too
// large, the window itself centred across and its title bar at the top. The place is the
// window's own, inside the frame.
Placement CentreWindow(const Placement& usable, const Borders& borders, int w, int h);

}  // namespace orbelune
