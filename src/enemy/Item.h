#pragma once

#include "data/AnimFrame.h"
#include "data/FrameList.h"

namespace orbelune {

// An energy pick-up drifting in from the right edge.
class Item {
public:
    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    virtual ~Item() = default;

    int appearFrame = 0;
    int speed = 0;
    int x = 0;
    int y = 0;
    int alive = 0;
    FrameList animation;
    AnimFrame frame;
};

}  // namespace orbelune
