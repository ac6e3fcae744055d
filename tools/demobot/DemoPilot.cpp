#include "DemoPilot.h"

#include <cstdlib>
#include <limits>

#include "game/Game.h"

namespace orbelune {

namespace {

// The band that the stage-1 scenery always leaves open, for the ship's bottom edge.
constexpr int kLowest = 110;
constexpr int kHighest = 280;
constexpr int kMuzzle = 10;  // the shot leaves this far above the ship's bottom

struct Threat {
    bool found = false;
    int y = 0;  // middle of what is coming
};

bool Overlaps(int lo, int hi, int shipY) {
    return hi > shipY - 14 && lo < shipY + 38;
}

// The nearest enemy body or enemy shot that will reach the ship's height band soon.
Threat Incoming(const Game& game) {
    const Player& p = game.player;
    Threat best;
    int bestDistance = std::numeric_limits<int>::max();
    const auto consider = [&](int x, int lo, int hi) {
        const int dx = x - p.x;
        if (dx < -30 || dx > 170 || !Overlaps(lo, hi, p.y)) {
            return;
        }
        if (std::abs(dx) < bestDistance) {
            bestDistance = std::abs(dx);
            best = Threat{true, (lo + hi) / 2};
        }
    };
    for (const WaveEntry& e : game.waveManager.entries) {
        const Enemy& enemy = e.enemy;
        if (e.spawnFrame < game.waveManager.stageFrame && enemy.active == 1 && enemy.x < 700) {
            consider(enemy.x, enemy.y, enemy.y + enemy.frame.height);
        }
        for (int i = 0; i < enemy.shotCount && i < kEnemyShots; ++i) {
            const Shot& s = enemy.shots[i];
            if (s.alive == 1) {
                consider(s.x, s.y - 6, s.y + s.source.Height() + 6);
            }
        }
    }
    return best;
}

// The height of the nearest enemy ahead, to line the shots up with.
bool Target(const Game& game, int& targetY) {
    const Player& p = game.player;
    int bestDx = std::numeric_limits<int>::max();
    for (const WaveEntry& e : game.waveManager.entries) {
        const Enemy& enemy = e.enemy;
        if (e.spawnFrame >= game.waveManager.stageFrame || enemy.active != 1) {
            continue;
        }
        const int dx = enemy.x - p.x;
        if (dx > 60 && dx < 600 && dx < bestDx) {
            bestDx = dx;
            targetY = enemy.y + enemy.frame.height / 2 - kMuzzle;
        }
    }
    return bestDx != std::numeric_limits<int>::max();
}

}  // namespace

DemoMove DemoPilot::Decide(const Game& game) {
    const Player& p = game.player;
    DemoMove move;
    move.fire = true;
    ++frame_;

    int goalY = 200;
    const Threat threat = Incoming(game);
    if (threat.found) {
        // Step away from it, towards the side with more room.
        const bool above = threat.y > p.y + 12;
        goalY = above ? p.y - 40 : p.y + 40;
        if (goalY < kLowest) {
            goalY = p.y + 40;
        } else if (goalY > kHighest) {
            goalY = p.y - 40;
        }
    } else if (!Target(game, goalY)) {
        goalY = 160 + ((frame_ / 120) % 2) * 80;  // cruise up and down while the way is clear
    }
    if (goalY < kLowest) {
        goalY = kLowest;
    }
    if (goalY > kHighest) {
        goalY = kHighest;
    }
    if (goalY > p.y + 2) {
        move.vertical = 1;
    } else if (goalY < p.y - 2) {
        move.vertical = 2;
    }

    // Push forward into the stage and fall back again, slowly.
    static constexpr int kStations[] = {110, 170, 230, 290, 230, 170};
    const int goalX = kStations[(frame_ / 200) % 6];
    if (goalX > p.x + 2) {
        move.horizontal = 2;
    } else if (goalX < p.x - 2) {
        move.horizontal = 1;
    }
    return move;
}

}  // namespace orbelune
