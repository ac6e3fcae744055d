/*
 * Writes a snapshot of the game as one line of JSON, for following a run pass by pass. TraceLine
 * takes the values from the mode, waves, player and boss and feeds them to a JsonLine, which puts
 * the text together in the order of the calls. Numbers the game does not hold ready, such as the
 * enemies now in play, are counted from the wave's lists first. The game is only read, and the
 * returned text has no line end.
 */
#include "app/Trace.h"

#include "game/Game.h"

namespace orbelune {

namespace {

const char* KindName(FrameKind kind) {
    switch (kind) {
        case FrameKind::kMenu:
            return "menu";
        case FrameKind::kCredits:
            return "credits";
        case FrameKind::kGame:
            return "game";
        case FrameKind::kDemo:
            return "demo";
    }
    return "menu";
}

// Builds one flat JSON object. The opening brace comes with the first key, so at least one Add
// must come before Done. Text values are not escaped, so they must hold no quotes, backslashes or
// control characters; the fixed words of KindName hold none.
class JsonLine {
public:
    void Add(const char* key, long value) {
        Key(key);
        text_ += std::to_string(value);
    }
    void Add(const char* key, const char* value) {
        Key(key);
        text_ += '"';
        text_ += value;
        text_ += '"';
    }
    void Add(const char* key, const std::vector<int>& values) {
        Key(key);
        text_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                text_ += ',';
            }
            text_ += std::to_string(values[i]);
        }
        text_ += ']';
    }
    std::string Done() { return text_ + "}"; }

private:
    void Key(const char* key) {
        // Empty text marks the first key: adding n as 5 and then sel as 2 gives {"n":5,"sel":2 and
        // Done closes it.
        text_ += text_.empty() ? "{\"" : ",\"";
        text_ += key;
        text_ += "\":";
    }
    std::string text_;
};

long JoinedEnemies(const WaveManager& w) {
    long n = 0;
    for (const WaveEntry& e : w.entries) {
        // The comparison adds 0 or 1. An entry counts from the frame after its spawn frame: with
        // spawnFrame 100 it is left out at stageFrame 100 and counted at 101.
        n += e.spawnFrame < w.stageFrame && e.enemy.active == 1;
    }
    return n;
}

long EnemyShots(const WaveManager& w) {
    long n = 0;
    for (const WaveEntry& e : w.entries) {
        // Shots are counted whether or not their enemy is still active, and at most kEnemyShots
        // slots are looked at, however large shotCount is.
        for (int i = 0; i < e.enemy.shotCount && i < kEnemyShots; ++i) {
            n += e.enemy.shots[i].alive == 1;
        }
    }
    return n;
}

long JoinedItems(const WaveManager& w) {
    long n = 0;
    for (const Item& item : w.items) {
        n += item.appearFrame < w.stageFrame && item.alive == 1;
    }
    return n;
}

}  // namespace

std::string TraceLine(long pass, FrameKind kind, const Game& game, int menuPage, int menuEntry) {
    const GameMode& m = game.mode;
    const WaveManager& w = game.waveManager;
    const Player& p = game.player;
    const Boss& b = game.boss;
    JsonLine j;
    j.Add("n", pass);
    j.Add("mode", KindName(kind));
    j.Add("menuActive", m.menuActive);
    j.Add("livePlay", m.livePlay);
    j.Add("creditsActive", m.creditsActive);
    j.Add("sel", m.menuSelection);
    j.Add("idle", m.idleFrames);
    j.Add("stage", w.stage);
    j.Add("sf", w.stageFrame);
    j.Add("clear", w.stageClear);
    j.Add("swap", w.swapRequest);
    j.Add("x", p.x);
    j.Add("y", p.y);
    j.Add("energy", p.energy);
    j.Add("lives", p.lives);
    j.Add("score", p.score);
    j.Add("inPlay", p.inPlay);
    j.Add("pose", p.pose);
    j.Add("ready", p.fireReady);
    j.Add("pshots", p.shotCount);
    j.Add("hitTimer", p.hitTimer);
    j.Add("bAlive", b.alive);
    j.Add("bEnergy", b.energy);
    j.Add("bX", b.x);
    j.Add("bY", b.y);
    j.Add("bMid", b.isMidBoss);
    j.Add("bPath", b.pathIndex);
    j.Add("bAtk", b.attacking);
    j.Add("bHit", b.hitReacting);
    j.Add("bShots", b.shotCount);
    j.Add("enemies", JoinedEnemies(w));
    j.Add("eshots", EnemyShots(w));
    j.Add("items", JoinedItems(w));
    j.Add("scroll", game.credits.scroll);
    j.Add("snd", game.soundBank.Playing());
    // Derived from the page: page 0 gives paused 0, and page 2 gives paused 1 with menu 2.
    j.Add("paused", menuPage != 0 ? 1 : 0);
    j.Add("menu", menuPage);
    j.Add("entry", menuEntry);
    return j.Done();
}

}  // namespace orbelune
