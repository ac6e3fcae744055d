#include "player/Shot.h"

#include <algorithm>

#include "player/LineStep.h"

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
    // The line runs from the origin to the target, so the error term is kept across frames.
    StepAlongLine({originX, originY}, {targetX, targetY}, speed - 1, x, y, lineError);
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
