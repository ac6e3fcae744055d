/*
 * Runs one enemy through flight, hits, death and firing. Update steps the animation, then the
 * path, then draws; TestShots only marks a hit, and the energy comes off later, when the hit
 * animation ends. Once active drops to 0 the enemy no longer flies, fires or blocks the grid but
 * falls, while UpdateShots still moves the shots it has left.
 */
#include "enemy/Enemy.h"

#include <algorithm>
#include <cstdlib>

#include "player/LineStep.h"
#include "player/Player.h"
#include "sound/SoundBank.h"

namespace orbelune {

namespace {

// Nothing reads the position of an enemy far below the screen; stopping its fall there keeps
// the ever-growing fall from overflowing.
constexpr int kFallFloor = -kScreenHeight;
// A path speed from a map file can be anything; a frame never walks further than this.
constexpr int kMaxStepsPerFrame = 1 << 16;
// The ship's box against enemy shots and items: 34 wide around its centre, 66 high.

void Restart(SoundBank* bank, int n) {
    if (bank != nullptr) {
        bank->Restart(n);
    }
}

// Speed 5 gives 4 steps; speed 1 or 0 gives none.
int StepsPerFrame(int speed) {
    return std::clamp(speed - 1, 0, kMaxStepsPerFrame);
}

}  // namespace

Enemy Enemy::Empty() {
    Enemy e;
    e.active = 0;
    e.hitSoundArmed = 0;
    e.killSoundArmed = 0;
    return e;
}

void Enemy::SetAnimDelay(int d) {
    animDelay = d;
    // Already past the delay, so the first Update loads a frame at once.
    animTimer = d + 1;
}

void Enemy::SetShotTemplate(const Shot& shot) {
    shotTemplate = shot;
}

FrameList* Enemy::Animation(int k) {
    if (k < 0 || k >= kEnemyAnimations) {
        return nullptr;
    }
    return &animations[k];
}

void Enemy::TestShots(Player& player) {
    // While a hit reaction plays, further shots are neither tested nor used up.
    if (active != 1 || beingHit != 0 || player.shotCount <= 0) {
        return;
    }
    const int w = frame.width;
    const int h = frame.height;
    const int count = std::min(player.shotCount, kPlayerShots);
    // Every overlapping shot is used up; the last one's damage is the one that counts.
    for (int i = 0; i < count; ++i) {
        Shot& s = player.shots[i];
        const int sw = s.source.Width();
        const int sh = s.source.Height();
        // The enemy's x is its centre, the shot's its left edge. With x = 100 and w = 40, a shot
        // at 119 can hit and one at 120 cannot.
        if (s.x < x + w / 2 && x - w / 2 < s.x + sw && s.y < y + h && y < s.y + sh) {
            s.alive = 0;
            beingHit = 1;
            damageTaken = s.damage;
        }
    }
}

void Enemy::Update() {
    justKilled = 0;
    finished = 0;
    int inUse = normalAnim;
    if (beingHit == 1) {
        if (hitSoundArmed == 1) {
            Restart(soundBank, sound::kEnemyHit);
            hitSoundArmed = 0;
        }
        inUse = hitAnim;
    }
    StepAnimation(Animation(inUse));
    StartPath();
    Move();
    if (y > 0) {
        Draw();
    }
}

void Enemy::StepAnimation(FrameList* list) {
    const int t = animTimer;
    animTimer += 1;
    // The timer restarts at 0 and must pass the delay, so a delay of 2 steps the list on every
    // fourth call.
    if (t <= animDelay) {
        return;
    }
    animTimer = 0;
    // A null list counts as run out, so a hit still costs energy.
    if (list != nullptr && list->Next(frame)) {
        return;
    }
    // The list has run out. A hit is taken off only now, when its whole reaction has played.
    if (beingHit == 1) {
        energy -= damageTaken;
        if (energy <= 0) {
            finished = 1;
            active = 0;
            // The fall starts from here: Move adds 2 before each drop, giving 4, 6, 8 and so on.
            speed = 2;
            // beingHit stays 1 after a kill, so this branch can be reached again; the flag keeps
            // the sound and the score that follows justKilled to one time.
            if (killSoundArmed == 1) {
                Restart(soundBank, sound::kEnemyDown);
                killSoundArmed = 0;
                justKilled = 1;
            }
        }
    }
    if (finished == 0) {
        if (list != nullptr) {
            list->Rewind();
            list->Next(frame);
        }
        beingHit = 0;
        hitSoundArmed = killSoundArmed == 1 ? 1 : 0;
    }
}

void Enemy::StartPath() {
    if (pathStarted != 0) {
        return;
    }
    // Peek leaves the cursor in place, so the starting point also opens the first segment.
    path.Peek(x, y);
    path.NextAndPeek(fromX, fromY, toX, toY);
    pathStarted = 1;
}

void Enemy::Move() {
    if (active == 1) {
        // The next segment is fetched only on arrival; when no whole one is left, the flight is
        // over.
        if (MoveToward() && !path.NextAndPeek(fromX, fromY, toX, toY)) {
            if (justKilled == 0) {
                x = kLeftAtX;
            }
            active = 0;
        }
        return;
    }
    if (y > kFallFloor) {
        speed += 2;
        y -= speed;
    }
}

bool Enemy::MoveToward() {
    StepAlongLine({fromX, fromY}, {toX, toY}, StepsPerFrame(speed), x, y, lineError);
    // Arrival is a gap of at most speed on both axes: at speed 4, a gap of 4 counts and 5 does
    // not.
    return std::abs(x - toX) < speed + 1 && std::abs(y - toY) < speed + 1;
}

void Enemy::Fire(Player& player) {
    if (shotCount >= maxShots || shotCount >= kEnemyShots || active != 1) {
        return;
    }
    if (x - player.x <= 0 || std::abs(y - player.y) <= 50) {
        return;
    }
    // Reached only with the player to the left and more than 50 away in height; otherwise the
    // timer pauses. A shot leaves when it wraps to 0, so with a fireDelay of 3 that is every fifth
    // call.
    const int t = fireTimer;
    fireTimer += 1;
    if (t > fireDelay) {
        fireTimer = 0;
    }
    if (fireTimer != 0) {
        return;
    }
    Shot& s = shots[shotCount];
    s = shotTemplate;
    s.x = x;
    s.originX = x;
    s.y = y;
    s.originY = y;
    s.targetX = player.x;
    s.targetY = player.y;
    Restart(soundBank, sound::kEnemyFire);
    shotCount += 1;
}

void Enemy::UpdateShots(Player& player) {
    shotCount = std::clamp(shotCount, 0, kEnemyShots);
    player.TakeShots(shots.data(), shotCount);
    int i = 0;
    while (i < shotCount) {
        // After a removal i stays put, so whatever shot now sits there gets its turn in this pass.
        Shot& s = shots[i];
        if (s.alive != 0) {
            s.AdvanceAimed();
            ++i;
            continue;
        }
        if (x > 20) {
            s.DrawHit();
        }
        RemoveShot(shots.data(), shotCount, i);
    }
}

void Enemy::StampMask(Player& player) {
    if (active != 1 || beingHit != 0) {
        return;
    }
    const int left = x - frame.width / 2;
    const int c0 = left / 8 + (left % 8 == 0 ? 1 : 0);
    // Rows count down from the top while y grows upward: y = 100 gives r0 = 48, and the mask's
    // lowest row lands in row 47.
    const int r0 = 60 - y / 8 - (y % 8 == 0 ? 1 : 0);
    const int size = frame.MaskSize();
    if (size <= 0) {
        return;
    }
    const int columns = std::min(player.gridColumns, kGridColumns);
    const int rows = std::min(player.gridRows, kGridRows);
    int i = 0;
    for (int j = 0; j < frame.maskColumns; ++j) {
        // i advances for cells off the grid too, which keeps it in step with the mask bytes.
        for (int n = frame.maskRows; n >= 1; --n, ++i) {
            const int c = c0 + j;
            const int r = r0 - n;
            // Empty mask cells are skipped, so they do not erase what another enemy stamped.
            if (c < columns && r < rows && c > 0 && r > 0 && i < size && frame.mask[i] != 0) {
                player.obstacleGrid[c * kGridRows + r] = frame.mask[i];
            }
        }
    }
}

void Enemy::Draw() {
    // A frame without a picture (an empty kind, an empty list) draws nothing.
    if (display == nullptr || frame.source.Width() <= 0 || frame.source.Height() <= 0) {
        return;
    }
    display->Draw(x - frame.width / 2, y, slot, frame.source, 1);
}

}  // namespace orbelune
