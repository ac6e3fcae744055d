#pragma once

#include <array>
#include <vector>

#include "data/AnimFrame.h"
#include "data/FrameList.h"
#include "data/StepList.h"
#include "gfx/Display.h"
#include "player/Shot.h"

namespace orbelune {

class AnimatedEffect;
class Player;
class Random;
class SoundBank;

inline constexpr int kBossLists = 10;
inline constexpr int kBossPaths = 10;
inline constexpr int kBossShots = 100;

// The large enemy that ends a stage; one object serves all three bosses in turn.
class Boss {
public:
    Boss();
    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;
    virtual ~Boss() = default;

    void Reset();
    // Back to the freshly constructed state: frames and lists let go of, paths dropped,
    // frame and shots zeroed, every number and flag 0 (references kept).
    void Clear();
    void LoadPicture(const std::filesystem::path& path, SurfaceSlot slot, ColourRef colourKey);
    void AddPath(const StepList& list);
    void AddFrame(int k, int j);
    void SetShotTemplate(const Shot& shot);

    void Update();
    void BeginPath();
    void Move();
    bool StepAlong(int fromX, int fromY, int toX, int toY, int n);
    void Fire();
    void UpdateShots();
    void DrawWork();
    void TakeHits(Player& player);
    bool Explode();

    SurfaceSlot slot = 0;
    int frameCount = 0;
    int pathCount = 0;
    int attackClock = 0;
    int attacking = 0;
    int attackTick = 0;
    int lineError = 0;
    int delayCounter = 0;
    std::array<FrameList, kBossLists> animations{};
    Shot shotTemplate;
    std::array<StepList, kBossPaths> paths{};
    AnimFrame frame;
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    int pathStartPending = 1;
    int firePattern = 0;
    int isMidBoss = 0;
    int appearFrame = 0;
    int fireTick = 0;
    int hitReacting = 0;
    int pendingDamage = 0;
    int frameDelay = 0;
    int fastList = 0;
    int attackList = 0;
    int moveList = 0;
    int hitList = 0;
    int attackPeriod = 0;
    int pathIndex = 0;
    int speed = 0;
    int x = 600;
    int y = 0;
    int alive = 1;
    int energy = 100;
    int shotCount = 0;
    int scoreValue = 0;
    int scorePending = 0;
    std::array<Shot, kBossShots> shots{};
    std::vector<AnimFrame> frames;  // frameCount entries
    Display* display = nullptr;
    Player* player = nullptr;
    SoundBank* soundBank = nullptr;
    AnimatedEffect* explosion = nullptr;
    Random* random = nullptr;  // the shared generator, reseeded by BeginPath

private:
    // Bounds-checked access: an index outside the arrays names nothing.
    FrameList* List(int j);
    StepList* CurrentPath();
    bool NextFrame(int j);
    void RewindList(int j);
    void RestartSound(int n);
    void RunAttackClock();
    void UpdateHitReaction(bool tick);
    void UpdateFlight(bool tick);
    void FireOne(int targetY);
};

}  // namespace orbelune
