#pragma once

namespace orbelune {

struct LinePoint {
    int x = 0;
    int y = 0;
};

// Moves (x, y) `steps` pixels along the line from `from` to `to`: one pixel a step along the
// longer axis, and one along the shorter whenever the error term says so. The error term is
// the mover's own and carries the line on from one frame to the next. Enemies on their paths,
// aimed shots and the boss all fly by this one rule; fewer than one step moves nothing.
void StepAlongLine(LinePoint from, LinePoint to, int steps, int& x, int& y, int& lineError);

}  // namespace orbelune
