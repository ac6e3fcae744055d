#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "boss/Boss.h"
#include "data/AnimFrame.h"
#include "data/FrameList.h"
#include "data/StepList.h"
#include "enemy/Enemy.h"
#include "enemy/WaveManager.h"
#include "gfx/AnimatedEffect.h"
#include "gfx/Display.h"
#include "player/Player.h"
#include "player/Shot.h"
#include "sound/SoundBank.h"

namespace orbelune::test {

// Frame k of a kind sheet is 40 x 30 pixels at (40k, 0); its number is read back from the
// source rectangle.
inline constexpr int kFrameWidth = 40;
inline constexpr int kFrameHeight = 30;
inline constexpr int kKindFrames = 11;
inline constexpr std::uint16_t kEnemyColour = 0x1111;
inline constexpr std::uint16_t kHitColour = 0x2222;
inline constexpr std::uint16_t kClearColour = 0x3333;
inline constexpr std::uint16_t kBallColour = 0x4444;

inline AnimFrame KindFrame(int k) {
    AnimFrame f;
    f.width = kFrameWidth;
    f.height = kFrameHeight;
    f.source = Rect{k * kFrameWidth, 0, (k + 1) * kFrameWidth, kFrameHeight};
    return f;
}

inline int FrameNumber(const AnimFrame& f) {
    return f.source.Width() == 0 ? -1 : f.source.left / kFrameWidth;
}

struct KindRow {
    int first0, last0, first1, last1;
    int speed, normalAnim, hitAnim, energy, scoreValue, maxShots, fireDelay;
};

// The three enemy kinds of the game.
inline constexpr std::array<KindRow, 3> kKindRows{{
    {0, 1, 2, 4, 2, 0, 1, 1, 200, 1, 50},
    {0, 5, 6, 10, 4, 1, 0, 2, 300, 1, 50},
    {0, 4, 5, 9, 4, 0, 1, 1, 400, 3, 25},
}};

inline Shot EnemyShotTemplate(Display* display) {
    Shot s;
    s.alive = 1;
    s.slot = 6;
    s.source = Rect{0, 0, 8, 8};
    s.hitSlot = 8;
    s.hitSource = Rect{10, 4, 41, 33};
    s.speed = 5;
    s.damage = 1;
    s.display = display;
    return s;
}

inline std::unique_ptr<Surface> SolidSurface(int w, int h, std::uint16_t colour) {
    auto s = std::make_unique<Surface>(w, h);
    s->Fill(colour);
    return s;
}

// A ship, a sound bank with a journal, a display without a window, the three kinds built by
// hand, four patterns filled by the test, a boss that never appears, and a wave manager wired
// to all of them.
struct WaveWorld {
    Display display;
    std::vector<SoundCall> journal;
    SoundBank sound;
    Player player;
    AnimatedEffect explosion;
    Boss boss;
    std::array<std::vector<AnimFrame>, 3> frames;
    std::array<Enemy, 3> kinds;
    std::array<StepList, 4> patterns;
    FrameList ballList;
    WaveManager waves;

    WaveWorld() {
        display.Init(kScreenWidth, kScreenHeight, 16);
        display.PutSlot(5, SolidSurface(kFrameWidth * kKindFrames, kFrameHeight, kEnemyColour),
                        kInvalidColour);
        display.PutSlot(8, SolidSurface(64, 40, kHitColour), kInvalidColour);
        display.PutSlot(13, SolidSurface(kScreenWidth, kScreenHeight, kClearColour),
                        kInvalidColour);
        display.PutSlot(14, SolidSurface(200, 40, kBallColour), kInvalidColour);
        for (SurfaceSlot k : {5, 8, 13, 14}) {
            display.slots[k]->colourKey.reset();  // solid test pictures: every pixel counts
        }
        sound.journal = &journal;
        waves.entries.reserve(16);  // tests hold references to entries' enemies
        player.gridColumns = kGridColumns;
        player.gridRows = kGridRows;
        player.x = 600;
        player.y = 200;
        boss.appearFrame = 1000000;
        boss.display = &display;
        boss.soundBank = &sound;
        boss.player = &player;
        for (int k = 0; k < 3; ++k) {
            BuildKind(k);
        }
        waves.player = &player;
        waves.boss = &boss;
        waves.display = &display;
        waves.soundBank = &sound;
        waves.ballList = &ballList;
        for (int k = 0; k < 3; ++k) {
            waves.kinds[k] = kinds[k];
        }
    }

    void BuildKind(int k) {
        const KindRow& row = kKindRows[k];
        for (int f = 0; f < kKindFrames; ++f) {
            frames[k].push_back(KindFrame(f));
        }
        Enemy& e = kinds[k];
        e.frames = &frames[k];
        e.frameCount = kKindFrames;
        e.slot = 5;
        e.SetAnimDelay(4);
        e.display = &display;
        e.soundBank = &sound;
        e.SetShotTemplate(EnemyShotTemplate(&display));
        for (int f = row.first0; f <= row.last0; ++f) {
            e.animations[0].Append(frames[k][f]);
        }
        for (int f = row.first1; f <= row.last1; ++f) {
            e.animations[1].Append(frames[k][f]);
        }
        e.animations[0].Rewind();
        e.animations[1].Rewind();
        e.speed = row.speed;
        e.normalAnim = row.normalAnim;
        e.hitAnim = row.hitAnim;
        e.energy = row.energy;
        e.scoreValue = row.scoreValue;
        e.maxShots = row.maxShots;
        e.fireDelay = row.fireDelay;
    }

    // Pattern slot p of the wave manager gets these waypoints.
    void SetPattern(int p, std::vector<std::pair<int, int>> points) {
        for (auto [x, y] : points) {
            patterns[p].Append(x, y);
        }
        patterns[p].Rewind();
        waves.patterns[p] = patterns[p];
    }

    // An entry as the stage map reader makes it.
    Enemy& AddEntry(int spawnFrame, int pattern, int kind, int speed) {
        WaveEntry e;
        e.spawnFrame = spawnFrame;
        e.pattern = pattern;
        e.kind = kind;
        e.speed = speed;
        e.enemy = waves.kinds[kind];
        e.enemy.path = waves.patterns[pattern];
        e.enemy.speed = speed;
        waves.entries.push_back(e);
        waves.entryCount = static_cast<int>(waves.entries.size());
        return waves.entries.back().enemy;
    }

    // An enemy of kind k placed on its own path, ready to be run by hand.
    Enemy MakeEnemy(int k, int pattern) {
        Enemy e = kinds[k];
        e.path = patterns[pattern];
        return e;
    }

    // A player shot (8 x 8) at (x, y).
    void AddPlayerShot(int x, int y, int damage = 1) {
        Shot& s = player.shots[player.shotCount++];
        s = Shot{};
        s.alive = 1;
        s.x = x;
        s.y = y;
        s.speed = 0;
        s.damage = damage;
        s.source = Rect{0, 0, 8, 8};
    }

    int CountPixels(std::uint16_t colour) const {
        int n = 0;
        const Surface& b = *display.backBuffer;
        for (int r = 0; r < b.Height(); ++r) {
            for (int c = 0; c < b.Width(); ++c) {
                n += b.Pixel(c, r) == colour ? 1 : 0;
            }
        }
        return n;
    }

    int Count(SoundCall::Kind kind, int n) const {
        int k = 0;
        for (const SoundCall& c : journal) {
            k += c.kind == kind && c.n == n ? 1 : 0;
        }
        return k;
    }
};

}  // namespace orbelune::test
