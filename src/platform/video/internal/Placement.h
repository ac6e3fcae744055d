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

}  // namespace orbelune
