/*
 * Walks a line in whole numbers: each step adds the shorter span to the error, and a sideways
 * pixel takes the longer span off again.
 */
#include "player/LineStep.h"

#include <cstdlib>

namespace orbelune {

void StepAlongLine(LinePoint from, LinePoint to, int steps, int& x, int& y, int& lineError) {
    const int a = std::abs(to.y - from.y);
    const int sy = to.y < from.y ? -1 : 1;
    const int b = std::abs(to.x - from.x);
    const int sx = to.x < from.x ? -1 : 1;
    if (b > a) {
        for (int k = 0; k < steps; ++k) {
            x += sx;
            lineError += a;
            if (lineError > b) {
                lineError -= b;
                y += sy;
            }
        }
    } else {
        // Equal spans land here. From error 0, a = 4 and b = 2 move x on steps 1 and 3.
        for (int k = 0; k < steps; ++k) {
            y += sy;
            lineError += b;
            if (lineError > 0) {
                lineError -= a;
                x += sx;
            }
        }
    }
}

}  // namespace orbelune
