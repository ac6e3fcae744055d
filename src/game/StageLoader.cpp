/*
 * Prepares the shared Game object for a stage from a constant table. LoadStage shows the loading
 * picture, fills the layers, the boss and the wave manager behind it, and holds it until a minimum
 * time has passed. The parts are wired together by pointers into the same Game, so that Game has
 * to outlive them and stay where it is. SetUpBoss also runs later, when ReplaceMidBoss puts the
 * next boss into the same Boss object.
 */
#include "game/StageLoader.h"

#include <span>

#include "data/FrameRecordReader.h"
#include "game/Game.h"
#include "gfx/SurfaceSlots.h"
#include "platform/pacing/Clock.h"

namespace orbelune {

namespace {

struct LayerStrip {
    int width = 0;
    int y = 0;
    int height = 0;
    int speed = 0;
};

// layerBitmaps and strips share one index: 0 is the far layer, which goes to the picture slot, and
// the others go to sprite slots.
struct StageInfo {
    const char* loadingPicture = "";
    std::array<const char*, kLayerCount> layerBitmaps{};
    std::array<LayerStrip, kLayerCount> strips{};
    const BossProfile* firstBoss = nullptr;
    const char* mapFile = "";
    const char* itemFile = "";
};

// Stage s is entry s - 1. Strips 1 and 3 end at 480 (287 + 193, 319 + 161) and strips 2 and 4
// start at 0, so a new height in the first pair needs a new y too.
const StageInfo kStages[2] = {
    {
        .loadingPicture = "Image\\1\\충치왕로딩.bmp",
        .layerBitmaps = {"Image\\1\\원경.bmp", "Image\\1\\중경top.bmp", "Image\\1\\중경bottom.bmp",
                         "Image\\1\\근경top.bmp", "Image\\1\\근경bottom.bmp"},
        .strips = {{{1280, 0, 480, 2},
                    {9909, 287, 193, 4},
                    {9902, 0, 145, 4},
                    {3480, 319, 161, 8},
                    {3480, 0, 96, 8}}},
        .firstBoss = &kStage1Boss,
        .mapFile = "Image\\Stage1.map",
        .itemFile = "Image\\Stage1.itm",
    },
    {
        .loadingPicture = "Image\\2\\후두왕로딩.bmp",
        .layerBitmaps = {"Image\\2\\원경.bmp", "Image\\2\\중경top.bmp", "Image\\2\\중경bottom.bmp",
                         "Image\\2\\근경top.bmp", "Image\\2\\근경bottom.bmp"},
        .strips = {{{1280, 0, 480, 2},
                    {11500, 370, 110, 4},
                    {11509, 0, 93, 4},
                    {12253, 324, 156, 8},
                    {12253, 0, 177, 8}}},
        .firstBoss = &kMidBoss,
        .mapFile = "Image\\Stage2.map",
        .itemFile = "Image\\Stage2.itm",
    },
};

// In ColourRef order, 0x00BBGGRR, this is full red and green without blue: yellow, not 16-bit
// white.
constexpr ColourRef kLayerColourKey = 0xFFFF;
constexpr int kCopiedKinds = 3;
// Entries 0 to 3; the boss paths begin at entry 4 of the same table.
constexpr int kCopiedPatterns = 4;

void ShowLoadingPicture(Game& game, const StageInfo& stage) {
    game.display.LoadPicture(game.File(stage.loadingPicture));
    game.display.DrawPicture(0, 0, Rect{0, 0, kScreenWidth, kScreenHeight});
    // Has to be presented before SetUpLayers, which puts another bitmap in the same picture slot.
    game.display.Present();
}

// Layer 1 takes kFirstLayer itself, as layer 0 needs no sprite slot.
SurfaceSlot LayerSlot(int layer) {
    return slot::kFirstLayer + layer - 1;
}

void SetUpLayers(Game& game, const StageInfo& stage) {
    // From here on the picture slot holds the far layer.
    game.display.LoadPicture(game.File(stage.layerBitmaps[0]));
    for (int k = 1; k < kLayerCount; ++k) {
        game.display.LoadSlot(game.File(stage.layerBitmaps[k]), LayerSlot(k), kLayerColourKey);
    }
    // Offsets are left alone: the scenery scrolls on from where it stood.
    for (int k = 0; k < kLayerCount; ++k) {
        ScrollLayer& layer = game.layers[k];
        const LayerStrip& strip = stage.strips[k];
        layer.Set(strip.width, strip.y, strip.height, strip.speed);
        if (k == 0) {
            layer.usePicture = 1;
        } else {
            layer.usePicture = 0;
            layer.slot = LayerSlot(k);
        }
        layer.display = &game.display;
    }
}

void SetUpWaveManager(Game& game, int s, const StageInfo& stage) {
    WaveManager& wm = game.waveManager;
    wm.Reset();
    wm.player = &game.player;
    wm.boss = &game.boss;
    wm.display = &game.display;
    wm.soundBank = &game.soundBank;
    wm.ballList = &game.ballList;
    wm.stageFrame = 0;
    for (int k = 0; k < kCopiedKinds; ++k) {
        wm.kinds[k] = game.kinds[k];
    }
    for (int k = 0; k < kCopiedPatterns; ++k) {
        wm.patterns[k] = game.patterns[k];
    }
    wm.stage = s;
    wm.LoadMap(game.File(stage.mapFile));
    wm.LoadItems(game.File(stage.itemFile));
}

// Needs the boss's frames to be loaded already. The shot is cut from the boss's own sheet, hence
// the boss slot; in the three profiles its frame comes right after the last non-empty run, such as
// 27 after 23 to 26.
Shot MakeBossShotTemplate(Game& game, const BossProfile& p) {
    const Boss& boss = game.boss;
    Shot shot;
    shot.alive = 1;
    shot.display = &game.display;
    shot.damage = 2;
    shot.speed = 6;
    shot.slot = slot::kBoss;
    // A frame the file lacks gives an empty picture.
    if (p.shotFrame >= 0 && p.shotFrame < boss.frameCount &&
        p.shotFrame < static_cast<int>(boss.frames.size())) {
        shot.source = boss.frames[p.shotFrame].source;
    }
    shot.UseHitPicture();
    return shot;
}

}  // namespace

void SetUpBoss(Game& game, const BossProfile& p) {
    Boss& boss = game.boss;
    boss.Clear();
    boss.Reset();

    boss.display = &game.display;
    boss.soundBank = &game.soundBank;
    boss.random = &game.random;
    // Every boss's death plays the whole explosion from its first frame.
    game.explosion.Restart();
    boss.explosion = &game.explosion;

    boss.LoadPicture(game.File(p.picture), slot::kBoss, p.colourKey);
    LoadFrameArray(boss.frames, boss.frameCount, game.File(p.frameFile),
                   std::span<FrameList>(boss.animations));

    // Stops at the array's end even if pathCount is larger, and leaves out an entry beyond the
    // pattern table.
    for (int i = 0; i < p.pathCount && i < static_cast<int>(p.paths.size()); ++i) {
        const int entry = p.paths[i];
        if (entry >= 0 && entry < kPatternTable) {
            boss.AddPath(game.patterns[entry]);
        }
    }
    boss.pathIndex = 0;
    boss.speed = 8;

    // Run j goes to animation j: {4, 9} adds frames 4 to 12 to animation 1. A count of 0 adds
    // nothing, and the rewind below passes over an empty list.
    for (int j = 0; j < static_cast<int>(p.runs.size()); ++j) {
        for (int k = 0; k < p.runs[j].count; ++k) {
            boss.AddFrame(p.runs[j].first + k, j);
        }
    }
    boss.moveList = p.moveList;
    boss.fastList = p.fastList;
    boss.attackList = p.attackList;
    boss.hitList = p.hitList;
    for (FrameList& list : boss.animations) {
        if (!list.Empty()) {
            list.Rewind();
        }
    }

    game.bossShotTemplate = MakeBossShotTemplate(game, p);
    boss.SetShotTemplate(game.bossShotTemplate);

    boss.attackPeriod = p.attackPeriod;
    boss.frameDelay = p.frameDelay;
    boss.energy = p.energy;
    boss.scoreValue = p.scoreValue;
    boss.appearFrame = p.appearFrame;
    boss.fireTick = p.fireTick;
    boss.firePattern = p.firePattern;
    boss.isMidBoss = p.isMidBoss;
    boss.player = &game.player;
}

// Any other stage number leaves the game untouched.
void LoadStage(Game& game, int s) {
    if (s != 1 && s != 2) {
        return;
    }
    const StageInfo& stage = kStages[s - 1];
    ShowLoadingPicture(game, stage);
    // Taken once the picture is up, so loading counts towards the hold: with a hold of 2 s and 0.3
    // s of loading, 1.7 s are left to wait.
    const SteadyClock::time_point shown = SteadyClock::now();
    SetUpLayers(game, stage);
    SetUpBoss(game, *stage.firstBoss);
    SetUpWaveManager(game, s, stage);
    // No game frame waits for a file: a sound not read since start-up is read behind this picture.
    game.soundBank.ReadAllSamples();
    // Loading takes a few milliseconds; the picture is there to be seen.
    if (game.loadingHold.count() > 0) {
        WaitUntil(shown + game.loadingHold);
    }
}

// Layers, map and items carry on; the wave manager's pointer stays good because the Boss object
// itself is kept.
void ReplaceMidBoss(Game& game) {
    SetUpBoss(game, kStage2Boss);
    // The stage-clear picture after the stage boss runs its full length.
    game.waveManager.afterBossTimer = 0;
}

}  // namespace orbelune
