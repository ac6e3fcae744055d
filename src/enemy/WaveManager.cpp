#include "enemy/WaveManager.h"

#include "boss/Boss.h"
#include "gfx/SurfaceSlots.h"
#include "player/Player.h"
#include "sound/SoundBank.h"

namespace orbelune {

namespace {

constexpr int kItemAnimPeriod = 4;
// The stage-clear picture shows this many frames after the explosion; then the flag is raised.
constexpr int kAfterBossFrames = 150;

// An enemy that has left or fallen out of sight and has no shots left changes nothing any
// more, so it is no longer run.
bool Done(const Enemy& e) {
    return e.pathStarted == 1 && e.active == 0 && e.shotCount == 0 && (e.y <= 0 || e.x >= kLeftAtX);
}

}  // namespace

WaveManager::WaveManager() {
    kinds.fill(Enemy::Empty());
}

void WaveManager::Reset() {
    entries.clear();
    items.clear();
    kinds.fill(Enemy::Empty());
    patterns.fill(StepList{});
    afterBossTimer = 0;
    stage = 0;
    swapRequest = 0;
    itemCount = 0;
    itemTick = 0;
    stageFrame = 0;
    entryCount = 0;
    bossFinished = 0;
    stageClear = 0;
}

void WaveManager::Update() {
    if (player == nullptr) {
        return;
    }
    UpdateEntries();
    UpdateItems(stageFrame, *player);
    stageFrame += 1;
    bossFinished = 0;
    if (boss != nullptr) {
        UpdateBoss();
    }
}

void WaveManager::UpdateEntries() {
    for (WaveEntry& e : entries) {
        if (e.spawnFrame >= stageFrame || Done(e.enemy)) {
            continue;
        }
        Enemy& enemy = e.enemy;
        enemy.TestShots(*player);
        enemy.Update();
        enemy.Fire(*player);
        enemy.UpdateShots(*player);
        if (enemy.justKilled == 1) {
            player->score += enemy.scoreValue;
        }
    }
}

void WaveManager::UpdateBoss() {
    if (stageFrame <= boss->appearFrame) {
        return;
    }
    // The stage clock stands still while a mid-boss is the current boss.
    if (boss->isMidBoss == 1) {
        stageFrame = boss->appearFrame + 1;
    }
    if (boss->alive == 1) {
        boss->Update();
        boss->DrawWork();
        boss->TakeHits(*player);
    } else {
        if (boss->scorePending == 1) {
            player->score += boss->scoreValue;
            boss->scorePending = 0;
        }
        bossFinished = 1;
    }
    if (bossFinished != 1 || boss->Explode()) {
        return;
    }
    if (boss->isMidBoss == 0) {
        if (soundBank != nullptr) {
            soundBank->Play(sound::kStageClear);
        }
        if (display != nullptr) {
            display->Draw(0, 0, slot::kStageClear, Rect{0, 0, kScreenWidth, kScreenHeight}, 1);
        }
    }
    const int t = afterBossTimer;
    afterBossTimer += 1;
    if (t > kAfterBossFrames) {
        if (boss->isMidBoss == 1) {
            swapRequest = 1;
        } else {
            if (soundBank != nullptr) {
                soundBank->Stop(sound::kStageClear);
            }
            stageClear = 1;
        }
    }
}

void WaveManager::StampEnemies() {
    if (bossFinished != 0 || player == nullptr) {
        return;
    }
    for (WaveEntry& e : entries) {
        if (e.spawnFrame < stageFrame) {
            e.enemy.StampMask(*player);
        }
    }
}

void WaveManager::UpdateItems(int frame, Player& ship) {
    for (Item& item : items) {
        if (item.appearFrame >= frame || item.alive != 1) {
            continue;
        }
        // All items share one tick, so they all step in the same frames.
        if (itemTick % kItemAnimPeriod == 0 && !item.animation.Next(item.frame)) {
            item.animation.Rewind();
        }
        const int w = item.frame.width;
        const int h = item.frame.height;
        if (ship.x - kShipHalfWidth < item.x + w / 2 && item.x - w / 2 < ship.x + kShipHalfWidth &&
            ship.y < item.y + h && item.y < ship.y + kShipHeight) {
            if (soundBank != nullptr) {
                soundBank->Restart(sound::kItemPickUp);
            }
            item.alive = 0;
            ship.energy = kFullEnergy;
        }
        if (item.x < 0) {
            item.alive = 0;
        }
        item.x -= item.speed;
        // Before its first animation step an item has no picture yet.
        if (display != nullptr && item.frame.source.Width() > 0 && item.frame.source.Height() > 0) {
            display->Draw(item.x - w / 2, item.y, slot::kItems, item.frame.source, 1);
        }
    }
    itemTick += 1;
}

}  // namespace orbelune
