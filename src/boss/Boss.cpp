/*
 * Runs a boss frame by frame. Update() moves the animation and attack clocks, then plays either
 * the hit reaction or the flight, then handles the shots and draws. TakeHits() records a hit in
 * hitReacting and pendingDamage, and the energy drops later, in UpdateHitReaction(). pathIndex
 * ties the parts together: it selects the speed and the animation, and only on path 0 can an
 * attack start or a hit do damage.
 */
#include "boss/Boss.h"

#include <cstdlib>

#include "boss/Random.h"
#include "gfx/AnimatedEffect.h"
#include "player/LineStep.h"
#include "player/Player.h"
#include "sound/SoundBank.h"

namespace orbelune {

namespace {

constexpr int kPathZeroSpeed = 8;
constexpr int kOtherPathSpeed = 16;
constexpr int kShotTargetX = -200;

// Half width and height of the ship's box that boss shots are tested against.

}  // namespace

Boss::Boss() {
    Reset();
}

// Sets the starting values of a fight but keeps the loaded frames, lists and paths. The pending
// path start makes the next Update() call BeginPath().
void Boss::Reset() {
    firePattern = 0;
    scorePending = 0;
    hitReacting = 0;
    delayCounter = 0;
    attacking = 0;
    attackClock = 0;
    lineError = 0;
    pathCount = 0;
    shotCount = 0;
    fromX = 0;
    fromY = 0;
    toX = 0;
    toY = 0;
    pathStartPending = 1;
    x = 600;
    y = 0;
    alive = 1;
    energy = 100;
}

// Unlike Reset(), this also empties what was loaded, and it leaves the boss not alive and with no
// path start pending.
void Boss::Clear() {
    for (FrameList& list : animations) {
        list.Clear();
    }
    frames.clear();
    frames.shrink_to_fit();
    frameCount = 0;
    // The paths are the pattern table's, shared: this boss only lets go of them.
    paths.fill(StepList{});
    pathCount = 0;
    frame = AnimFrame{};
    shots.fill(Shot{});
    shotTemplate = Shot{};

    slot = 0;
    attackClock = 0;
    attacking = 0;
    attackTick = 0;
    lineError = 0;
    delayCounter = 0;
    fromX = 0;
    fromY = 0;
    toX = 0;
    toY = 0;
    pathStartPending = 0;
    firePattern = 0;
    isMidBoss = 0;
    appearFrame = 0;
    fireTick = 0;
    hitReacting = 0;
    pendingDamage = 0;
    frameDelay = 0;
    fastList = 0;
    attackList = 0;
    moveList = 0;
    hitList = 0;
    attackPeriod = 0;
    pathIndex = 0;
    speed = 0;
    x = 0;
    y = 0;
    alive = 0;
    energy = 0;
    shotCount = 0;
    scoreValue = 0;
    scorePending = 0;
}

void Boss::LoadPicture(const std::filesystem::path& path, SurfaceSlot s, ColourRef colourKey) {
    if (display) {
        display->LoadSlot(path, s, colourKey);
    }
    slot = s;
}

void Boss::AddPath(const StepList& list) {
    if (pathCount < kBossPaths) {
        paths[pathCount++] = list;
    }
}

void Boss::AddFrame(int k, int j) {
    // A frame the file did not hold is not appended.
    if (k < 0 || k >= frameCount || k >= static_cast<int>(frames.size())) {
        return;
    }
    if (FrameList* list = List(j)) {
        list->Append(frames[k]);
    }
}

void Boss::SetShotTemplate(const Shot& shot) {
    shotTemplate = shot;
}

FrameList* Boss::List(int j) {
    if (j < 0 || j >= kBossLists) {
        return nullptr;
    }
    return &animations[j];
}

StepList* Boss::CurrentPath() {
    if (pathIndex < 0 || pathIndex >= kBossPaths) {
        return nullptr;
    }
    return &paths[pathIndex];
}

// A list number out of range gives false, which callers take as the end of the animation; with a
// bad hitList the reaction ends at its first tick.
bool Boss::NextFrame(int j) {
    FrameList* list = List(j);
    return list ? list->Next(frame) : false;
}

void Boss::RewindList(int j) {
    if (FrameList* list = List(j)) {
        list->Rewind();
    }
}

void Boss::RestartSound(int n) {
    if (soundBank) {
        soundBank->Restart(n);
    }
}

void Boss::Update() {
    // The old count is compared, so a tick comes every frameDelay + 2 updates: with frameDelay 2,
    // d runs 0, 1, 2, 3 and the fourth call ticks.
    const int d = delayCounter++;
    const bool tick = d > frameDelay;
    if (tick) {
        delayCounter = 0;
    }

    RunAttackClock();

    if (pathStartPending) {
        BeginPath();
        pathStartPending = 0;
    }

    // The attack clock has already run, so an attack may fall due during a hit reaction. It waits,
    // since only UpdateFlight() plays it.
    if (hitReacting) {
        UpdateHitReaction(tick);
    } else {
        UpdateFlight(tick);
    }

    UpdateShots();
    if (display) {
        display->Draw(x - frame.width / 2, y, slot, frame.source, 1);
    }
}

void Boss::RunAttackClock() {
    if (!attacking && 50 < y && y < 400) {
        ++attackClock;
    }
    // With attackPeriod 60 the clock counts to 60 and the next step wraps it to 0, the one value
    // at which an attack can start. It holds while attacking or outside the height band, so after
    // Reset(), at x 600 and y 0, the first update on path 0 starts an attack.
    if (attackClock > attackPeriod) {
        attackClock = 0;
    }
    if (attackClock == 0 && x > 300 && pathIndex == 0) {
        attacking = 1;
    }
}

void Boss::UpdateHitReaction(bool tick) {
    bool r = true;
    if (tick) {
        r = NextFrame(hitList);
    }
    if (r) {
        return;
    }
    // The damage is taken only once the whole hit animation has played.
    RestartSound(sound::kBossHitEnds);
    RewindList(hitList);
    hitReacting = 0;
    energy -= pendingDamage;
    // Energy of exactly 0 is survived: 20 less 20 damage leaves the boss alive, and the next
    // damaging hit ends it.
    if (energy < 0) {
        RestartSound(sound::kBossDeath);
        alive = 0;
        scorePending = 1;
    }
}

void Boss::UpdateFlight(bool tick) {
    bool r = true;
    if (!attacking) {
        Move();
    }

    // Read after the move, which may have drawn a new path.
    if (pathIndex == 0) {
        speed = kPathZeroSpeed;
        if (tick) {
            r = NextFrame(moveList);
            if (!r) {
                RewindList(moveList);
            }
        }
    }
    if (pathIndex != 0) {
        // Set after the move, so a newly drawn path is flown at its own speed from the next update
        // on.
        speed = kOtherPathSpeed;
        if (tick) {
            r = NextFrame(fastList);
            if (!r) {
                RewindList(fastList);
            }
        }
    }

    if (!attacking) {
        return;
    }
    if (tick) {
        r = NextFrame(attackList);
        // attackTick grows by one per tick, so an attack fires at most one volley. fireTick 0
        // fires on the first tick; if the animation ends before fireTick is reached, there is no
        // volley.
        if (attackTick == fireTick) {
            RestartSound(sound::kBossVolley);
            Fire();
        }
        ++attackTick;
    }
    if (!r) {
        RewindList(attackList);
        attackTick = 0;
        attacking = 0;
    }
}

// Without a path for pathIndex the boss keeps its present position; the random source is reseeded
// either way.
void Boss::BeginPath() {
    if (random) {
        random->Reseed();
    }
    StepList* path = CurrentPath();
    if (!path) {
        return;
    }
    path->Peek(x, y);
    path->NextAndPeek(fromX, fromY, toX, toY);
}

void Boss::Move() {
    // Without a path there is nowhere to go: the boss stays where it is.
    if (pathCount <= 0) {
        return;
    }
    if (StepAlong(fromX, fromY, toX, toY, speed)) {
        return;
    }
    StepList* path = CurrentPath();
    if (path && path->NextAndPeek(fromX, fromY, toX, toY)) {
        return;
    }

    if (path) {
        // Rewound so that the path starts from its first point when it is drawn again, which may
        // be right now.
        path->Rewind();
    }
    // The remainder keeps the index among the loaded paths; without a random source path 0 is
    // taken. The boss does not jump: the next line runs from where it is to the start of the new
    // path.
    pathIndex = (random ? random->Next() : 0) % pathCount;
    fromX = x;
    fromY = y;
    paths[pathIndex].Peek(toX, toY);
}

bool Boss::StepAlong(int fx, int fy, int tx, int ty, int n) {
    StepAlongLine({fx, fy}, {tx, ty}, n - 1, x, y, lineError);
    // Near enough counts as arrived: at speed 8 both distances must be below 32, at speed 16 below
    // 64.
    const bool arrived = std::abs(x - tx) < 4 * n && std::abs(y - ty) < 4 * n;
    return !arrived;
}

// Each pattern aims one shot level with the middle of the boss. Pattern 0 adds one to the top of
// the screen, pattern 1 one to the top and one to the bottom; an unknown pattern fires nothing.
void Boss::Fire() {
    const int level = y + frame.height / 2;
    switch (firePattern) {
        case 0:
            FireOne(level);
            FireOne(0);
            break;
        case 1:
            FireOne(level);
            FireOne(0);
            FireOne(kScreenHeight);
            break;
        case 2:
            FireOne(level);
            break;
        default:
            break;
    }
}

void Boss::FireOne(int targetY) {
    // A volley that finds the array full makes only the shots that fit.
    if (shotCount < 0 || shotCount >= kBossShots) {
        return;
    }
    Shot& shot = shots[shotCount];
    shot = shotTemplate;
    // x is the middle of the picture, so the shot starts half a width beyond its left edge: at x
    // 600 and width 100 the picture begins at 550 and the shot at 500.
    shot.x = shot.originX = x - frame.width;
    shot.y = shot.originY = y + frame.height / 2;
    shot.targetX = kShotTargetX;
    shot.targetY = targetY;
    ++shotCount;
}

void Boss::UpdateShots() {
    if (shotCount > kBossShots) {
        shotCount = kBossShots;
    }
    // The player is given the shots before they move, and after the count is limited to the array.
    // A shot found dead afterwards is drawn as a hit and removed in this same update.
    if (player) {
        player->TakeShots(shots.data(), shotCount);
    }
    int i = 0;
    // The index stays put after a removal, so that a shot moved into the free place is handled
    // too. The loop relies on RemoveShot() lowering shotCount.
    while (i < shotCount) {
        Shot& s = shots[i];
        if (s.alive) {
            s.AdvanceAimed();
            ++i;
        } else {
            s.DrawHit();
            RemoveShot(shots.data(), shotCount, i);
        }
    }
}

void Boss::DrawWork() {
    if (display) {
        display->DrawWork(x - frame.width / 2, y, slot, frame.source, 1);
    }
}

void Boss::TakeHits(Player& p) {
    if (!alive || p.shotCount <= 0) {
        return;
    }
    // The box is 50 narrower than the picture but has its full height: a width of 150 gives x - 50
    // to x + 50.
    const int half = (frame.width - 50) / 2;
    const int count = p.shotCount < kPlayerShots ? p.shotCount : kPlayerShots;
    // Every shot that touches the box is used up, but the first damaging one sets hitReacting, so
    // others in the same call add no damage.
    for (int i = 0; i < count; ++i) {
        Shot& s = p.shots[i];
        const int w = s.source.Width();
        const int h = s.source.Height();
        if (x + half > s.x && x - half < s.x + w && y + frame.height > s.y && y < s.y + h) {
            s.alive = 0;
            // Absorbed without damage while busy or off the first path.
            if (!attacking && !hitReacting && pathIndex == 0) {
                hitReacting = 1;
                pendingDamage = s.damage;
            }
        }
    }
}

// Plays one step of the explosion and returns true while it lasts. Without an explosion the result
// is false at once, and the sound is stopped in the same call.
bool Boss::Explode() {
    if (soundBank) {
        soundBank->Play(sound::kBossDeath);
    }
    const bool live = explosion ? explosion->Step(x, y) : false;
    if (!live && soundBank) {
        soundBank->Stop(sound::kBossDeath);
    }
    return live;
}

}  // namespace orbelune
