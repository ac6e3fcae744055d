#pragma once

#include "gfx/Display.h"
#include "gfx/SurfaceSlots.h"
#include "platform/image/Rect.h"

namespace orbelune {

// Every shot shows the same burst where it hits: this part of the shot-hit slot's picture.
inline constexpr Rect kShotHitSource{10, 4, 41, 33};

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
    void UseHitPicture() {
        hitSlot = slot::kShotHit;
        hitSource = kShotHitSource;
    }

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
