#pragma once

#include <array>

#include "gfx/Display.h"

namespace orbelune {

class Game;

// A run of count consecutive frames of the boss's frame array from first on.
struct FrameRun {
    int first = 0;
    int count = 0;
};

// Everything that makes one of the three bosses out of the one Boss object.
struct BossProfile {
    const char* picture = "";
    ColourRef colourKey = 0;
    const char* frameFile = "";
    std::array<int, 5> paths{};  // pattern table entries, path 0 first
    int pathCount = 0;
    std::array<FrameRun, 4> runs{};  // animations 0..3
    int moveList = 0;
    int fastList = 0;
    int attackList = 0;
    int hitList = 0;
    int shotFrame = 0;  // the volley's picture is this frame's source
    int frameDelay = 0;
    int attackPeriod = 0;
    int fireTick = 0;
    int firePattern = 0;
    int energy = 0;
    int scoreValue = 0;
    int appearFrame = 0;
    int isMidBoss = 0;
};

// Pattern table entries of the boss paths Boss1..Boss5.
inline constexpr int kBoss1 = 4;
inline constexpr int kBoss2 = 5;
inline constexpr int kBoss3 = 6;
inline constexpr int kBoss4 = 7;
inline constexpr int kBoss5 = 8;

inline constexpr BossProfile kStage1Boss{
    .picture = "Image\\1\\적(충치왕).bmp",
    .colourKey = 0,
    .frameFile = "Image\\1\\적(충치왕).rec",
    .paths = {kBoss1, kBoss2, kBoss3, kBoss4},
    .pathCount = 4,
    .runs = {{{0, 4}, {4, 9}, {13, 10}, {23, 4}}},
    .moveList = 0,
    .fastList = 1,
    .attackList = 2,
    .hitList = 3,
    .shotFrame = 27,
    .frameDelay = 3,
    .attackPeriod = 20,
    .fireTick = 6,
    .firePattern = 0,
    .energy = 15,
    .scoreValue = 6000,
    .appearFrame = 5000,
    .isMidBoss = 0,
};

inline constexpr BossProfile kMidBoss{
    .picture = "Image\\2\\후두중간왕.bmp",
    .colourKey = 0xFFFF,
    .frameFile = "Image\\2\\후두중간왕.rec",
    .paths = {kBoss1, kBoss4, kBoss5},
    .pathCount = 3,
    .runs = {{{0, 4}, {4, 5}, {9, 5}, {14, 5}}},
    .moveList = 0,
    .fastList = 1,
    .attackList = 2,
    .hitList = 3,
    .shotFrame = 19,
    .frameDelay = 3,
    .attackPeriod = 10,
    .fireTick = 5,
    .firePattern = 2,
    .energy = 10,
    .scoreValue = 6000,
    .appearFrame = 5000,
    .isMidBoss = 1,
};

// No fast animation of its own: animations[0] on every path, and its hit animation is list 1.
inline constexpr BossProfile kStage2Boss{
    .picture = "Image\\2\\후두왕.bmp",
    .colourKey = 0xFFFF,
    .frameFile = "Image\\2\\후두왕.rec",
    .paths = {kBoss1, kBoss2, kBoss3, kBoss4, kBoss5},
    .pathCount = 5,
    .runs = {{{0, 4}, {4, 5}, {9, 5}, {0, 0}}},
    .moveList = 0,
    .fastList = 0,
    .attackList = 2,
    .hitList = 1,
    .shotFrame = 14,
    .frameDelay = 3,
    .attackPeriod = 20,
    .fireTick = 5,
    .firePattern = 1,
    .energy = 20,
    .scoreValue = 10000,
    .appearFrame = 9000,
    .isMidBoss = 0,
};

// Puts one boss profile into the game's Boss, from its freshly constructed state on.
void SetUpBoss(Game& game, const BossProfile& profile);
// Refills every object of the game for stage 1 or 2, with the stage's first boss.
void LoadStage(Game& game, int stage);
// The finished mid-boss of stage 2 makes way for the stage boss.
void ReplaceMidBoss(Game& game);

}  // namespace orbelune
