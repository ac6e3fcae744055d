#pragma once

#include <array>
#include <vector>

#include "data/AnimFrame.h"
#include "data/FrameList.h"
#include "data/StepList.h"
#include "gfx/Display.h"
#include "player/Shot.h"

namespace orbelune {

class Player;
class SoundBank;

inline constexpr int kEnemyShots = 10;
// An enemy that flew its whole path alive is moved here, past the right edge: the mark that it
// has left the stage.
inline constexpr int kLeftAtX = 780;
inline constexpr int kEnemyAnimations = 10;

// One small attacker. Copied member by member from its kind; copies share the kind's frames,
// masks and lists.
class Enemy {
public:
    Enemy() = default;
    Enemy(const Enemy&) = default;
    Enemy& operator=(const Enemy&) = default;
    virtual ~Enemy() = default;

    // An empty kind slot: every number and flag 0, no frames, lists or path. An entry made from
    // it never takes part.
    static Enemy Empty();

    void SetAnimDelay(int d);
    void SetShotTemplate(const Shot& shot);
    void TestShots(Player& player);
    void Update();
    bool MoveToward();
    void Fire(Player& player);
    void UpdateShots(Player& player);
    void StampMask(Player& player);
    // Animation list k, or null when k names none.
    FrameList* Animation(int k);

    int frameCount = 0;
    int x = 0;
    int y = 0;
    int active = 1;
    int animTimer = 0;
    int lineError = 0;
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    int pathStarted = 0;
    int finished = 0;
    int damageTaken = 0;
    int hitSoundArmed = 1;
    int killSoundArmed = 1;
    int shotCount = 0;
    Shot shotTemplate;
    int fireTimer = 0;
    int justKilled = 0;
    int scoreValue = 0;
    int energy = 0;
    int slot = 0;
    int animDelay = 0;
    int speed = 0;
    int beingHit = 0;
    int normalAnim = 0;
    int hitAnim = 0;
    int fireDelay = 0;
    Display* display = nullptr;
    // The kind's frame array (the Game holds it), the same for every copy.
    std::vector<AnimFrame>* frames = nullptr;
    AnimFrame frame;
    std::array<FrameList, kEnemyAnimations> animations{};
    StepList path;
    SoundBank* soundBank = nullptr;
    std::array<Shot, kEnemyShots> shots{};
    int maxShots = 0;

private:
    void StepAnimation(FrameList* list);
    void StartPath();
    void Move();
    void Draw();
};

}  // namespace orbelune
