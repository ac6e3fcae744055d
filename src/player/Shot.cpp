#include "player/Shot.h"

#include <algorithm>
#include <cstdlib>

namespace orbelune {

void Shot::Draw() {
    if (alive == 1 && display != nullptr) {
        display->Draw(x, y, slot, source, 1);
    }
}

void Shot::Advance() {
    if (x > kScreenWidth) {
        alive = 0;
        return;
    }
    x += speed;
    Draw();
}

void Shot::AdvanceAimed() {
    const int a = std::abs(targetY - originY);
    const int sy = targetY < originY ? -1 : 1;
    const int b = std::abs(targetX - originX);
    const int sx = targetX < originX ? -1 : 1;
    // The line runs from the origin to the target, so the error term is kept across frames.
    if (b > a) {
        for (int k = 0; k < speed - 1; ++k) {
            x += sx;
            lineError += a;
            if (lineError > b) {
                lineError -= b;
                y += sy;
            }
        }
    } else {
        for (int k = 0; k < speed - 1; ++k) {
            y += sy;
            lineError += b;
            if (lineError > 0) {
                lineError -= a;
                x += sx;
            }
        }
    }
    if (x > kScreenWidth || x < -100 || y > kScreenHeight || y < 0) {
        alive = 0;
    }
    if (-100 < x && x < kScreenWidth && 0 < y && y < kScreenHeight) {
        Draw();
    }
}

void Shot::DrawHit() {
    if (display != nullptr) {
        display->Draw(x, y, hitSlot, hitSource, 1);
    }
}

void RemoveShot(Shot* shots, int& shotCount, int i) {
    shotCount -= 1;
    if (i < shotCount) {
        std::move(shots + i + 1, shots + shotCount + 1, shots + i);
    }
}

}  // namespace orbelune
