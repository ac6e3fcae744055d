#pragma once

#include "gfx/Display.h"
#include "platform/Rect.h"

namespace orbelune {

// One projectile of the ship, an enemy or the boss. Plain data, copied by value from its
// owner's template.
class Shot {
public:
    Shot() = default;
    Shot(const Shot&) = default;
    Shot& operator=(const Shot&) = default;
    virtual ~Shot() = default;

    void Draw();
    void Advance();
    void AdvanceAimed();
    void DrawHit();

    int lineError = 0;
    int slot = 0;
    int hitSlot = 0;
    int x = 0;
    int y = 0;
    int speed = 0;
    int damage = 0;
    int targetX = 0;
    int targetY = 0;
    int originX = 0;
    int originY = 0;
    int alive = 0;
    Rect source;
    Rect hitSource;
    Display* display = nullptr;
};

// Removes the dead shot at index i by moving the records behind it down in place.
void RemoveShot(Shot* shots, int& shotCount, int i);

}  // namespace orbelune
