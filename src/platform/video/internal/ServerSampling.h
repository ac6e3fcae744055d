#pragma once

#include <cstdint>
#include <optional>

namespace orbelune {

// One axis of the X server's nearest-neighbour scale, in 16.16 fixed point: the transform's
// step (frame pixels per window pixel) and its offset. The server (pixman) takes the frame pixel
// (start + i * step) >> 16 for window pixel i, where start = ((step + 1) >> 1) + offset - 1: the
// centre of the first pixel, transformed and rounded, less the least fixed-point unit.
struct ServerSampling {
    std::int32_t step = 0;
    std::int32_t offset = 0;
};

// The step and offset that make the server pick, for each of `placed` window pixels, frame pixel
// i * frame / placed: the one the frame scaler picks, so both paths show the same picture. None
// when 16.16 fixed point cannot express it across the whole span (some odd window sizes; every
// whole scale and the usual full-screen sizes can).
std::optional<ServerSampling> MatchScalerSampling(int frame, int placed);

}  // namespace orbelune
