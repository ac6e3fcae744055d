#pragma once

#include "data/AnimFrame.h"
#include "data/CursorList.h"

namespace orbelune {

// The frames of one animation.
using FrameList = CursorList<AnimFrame>;

}  // namespace orbelune
