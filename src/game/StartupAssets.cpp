/*
 * Loads the pictures, frame lists, masks and movement patterns that last for the whole run, and
 * fills the objects that later stages copy from. LoadStartupAssets fixes the order, because some
 * steps read what earlier ones produced: masks attach to loaded frames, and the enemy shot takes
 * its picture from the player's glyph table. The three enemy kinds come from a constant table,
 * each with two animations cut out of one frame array. Stage loading later takes its kinds and
 * patterns from the tables filled here.
 */
#include <algorithm>
#include <array>

#include "data/FrameRecordReader.h"
#include "data/MaskReader.h"
#include "data/PatternReader.h"
#include "game/Game.h"
#include "gfx/SurfaceSlots.h"

namespace orbelune {

namespace {

struct KindRun {
    int first = 0;
    int count = 0;
};

// normalAnim and hitAnim are indexes into lists, and each list is a run of frames in frameFile.
struct KindInfo {
    const char* frameFile = "";
    std::array<KindRun, 2> lists{};
    int speed = 0;
    int normalAnim = 0;
    int hitAnim = 0;
    int energy = 0;
    int scoreValue = 0;
    int maxShots = 0;
    int fireDelay = 0;
};

// A row's position is its index in game.kinds and game.kindFrames. The second row has its
// animations the other way round: list 1, frames 6 to 10, is the normal one, and list 0, frames 0
// to 5, is the hit one.
const std::array<KindInfo, 3> kKinds = {{
    {.frameFile = "Image\\눈물이.rec",
     .lists = {{{0, 2}, {2, 3}}},
     .speed = 2,
     .normalAnim = 0,
     .hitAnim = 1,
     .energy = 1,
     .scoreValue = 200,
     .maxShots = 1,
     .fireDelay = 50},
    {.frameFile = "Image\\졸랑이.rec",
     .lists = {{{0, 6}, {6, 5}}},
     .speed = 4,
     .normalAnim = 1,
     .hitAnim = 0,
     .energy = 2,
     .scoreValue = 300,
     .maxShots = 1,
     .fireDelay = 50},
    {.frameFile = "Image\\찡찡이.rec",
     .lists = {{{0, 5}, {5, 5}}},
     .speed = 4,
     .normalAnim = 0,
     .hitAnim = 1,
     .energy = 1,
     .scoreValue = 400,
     .maxShots = 3,
     .fireDelay = 25},
}};

// The position here is the pattern table index, so the order must not change: Boss1 at 4 has to
// match kBoss1 in StageLoader.h, and the wave manager copies entries 0 to 3. Nine files go into a
// table of ten.
constexpr std::array<const char*, 9> kPatternFiles = {
    "Image\\Patten1.ptn", "Image\\Patten2.ptn", "Image\\Patten3.ptn",
    "Image\\Patten4.ptn", "Image\\Boss1.ptn",   "Image\\Boss2.ptn",
    "Image\\Boss3.ptn",   "Image\\Boss4.ptn",   "Image\\Boss5.ptn",
};

// One mask file serves all three kinds, although each has its own frame file.
constexpr const char* kEnemyMasks = "Image\\적(고정).col";
constexpr int kEnemyShotGlyph = 21;

void LoadSlots(Game& game) {
    Display& d = game.display;
    d.LoadSlot(game.File("Image\\적(고정).bmp"), slot::kEnemies, 0xFFFF);
    d.LoadSlot(game.File("Image\\Demo.bmp"), slot::kDemoCaptions, 0);
    d.LoadSlot(game.File("Image\\bomb.bmp"), slot::kShotHit, 0);
    d.LoadSlot(game.File("Image\\StageClr.bmp"), slot::kStageClear, 0);
    d.LoadSlot(game.File("Image\\볼.bmp"), slot::kItems, 0xFFFF);
}

void LoadExplosion(Game& game) {
    game.explosion.display = &game.display;
    game.explosion.LoadPicture(game.File("Image\\폭파.bmp"), slot::kExplosion, 0);
    game.explosion.Load(game.File("Image\\폭파.rec"));
}

void SetUpCredits(Game& game) {
    Credits& c = game.credits;
    // The display has to be set before LoadPicture, which skips the loading when it has none.
    c.SetDisplay(&game.display);
    c.SetSoundBank(&game.soundBank);
    c.LoadPicture(game.File("Image\\CREDIT.bmp"), slot::kCredits, 0);
    // Total picture height in rows; Credits::Frame scrolls until the bottom edge of its window
    // reaches it.
    c.SetHeight(1440);
    c.Reset();
}

void SetUpPlayer(Game& game) {
    Player& p = game.player;
    p.display = &game.display;
    p.hudSlot = slot::kHud;
    game.display.LoadSlot(game.File("Image\\Score.bmp"), slot::kHud, 0);
    // Besides the player's own displays, this table supplies the enemy shot's picture, so it must
    // be loaded before FillEnemyShotTemplate.
    LoadGlyphRects(p.glyphRects, p.glyphCount, game.File("Image\\Score.rec"));
    p.slot = slot::kShip;
    game.display.LoadSlot(game.File("Image\\주인공.bmp"), slot::kShip, 0xFFFF);
    p.soundBank = &game.soundBank;
}

void FillEnemyShotTemplate(Game& game) {
    Shot& t = game.enemyShotTemplate;
    t.alive = 1;
    t.display = &game.display;
    // The shot's picture is a glyph of the score sheet, hence the HUD slot and not the enemies'
    // one.
    t.slot = slot::kHud;
    // GlyphAt gives an empty rectangle when the table holds fewer entries.
    t.source = game.player.GlyphAt(kEnemyShotGlyph);
    t.UseHitPicture();
    t.x = 0;
    t.y = 0;
    t.speed = 5;
    t.damage = 1;
}

void LoadPatternTable(Game& game) {
    for (int i = 0; i < static_cast<int>(kPatternFiles.size()); ++i) {
        LoadPatternFile(game.patterns[i], game.File(kPatternFiles[i]));
    }
}

void BuildKindList(Enemy& kind, const std::vector<AnimFrame>& frames, int list, KindRun run) {
    FrameList& animation = kind.animations[list];
    // Takes the smaller of the stated count and the real array size, so a short file shortens the
    // animation. With 4 frames available, the run {2, 3} appends frames 2 and 3 and leaves out 4.
    const int available = std::min<int>(kind.frameCount, static_cast<int>(frames.size()));
    // Only the frames the file held are appended.
    for (int k = run.first; k < run.first + run.count && k < available; ++k) {
        animation.Append(frames[k]);
    }
    // Appending is finished, so the list is set back to its start; the ball list is deliberately
    // not.
    animation.Rewind();
}

void SetUpKind(Game& game, int index) {
    const KindInfo& info = kKinds[index];
    Enemy& kind = game.kinds[index];
    std::vector<AnimFrame>& frames = game.kindFrames[index];
    LoadFrameArray(frames, kind.frameCount, game.File(info.frameFile));
    // Masks first, so the frames copied into the lists carry their mask pointers.
    LoadMasks(frames, game.File(kEnemyMasks));
    // Points into the Game object instead of holding a copy, so game.kindFrames must outlive the
    // kind and keep its place.
    kind.frames = &frames;
    kind.slot = slot::kEnemies;
    kind.SetAnimDelay(4);
    for (int list = 0; list < static_cast<int>(info.lists.size()); ++list) {
        BuildKindList(kind, frames, list, info.lists[list]);
    }
    kind.display = &game.display;
    kind.soundBank = &game.soundBank;
    kind.speed = info.speed;
    kind.energy = info.energy;
    kind.normalAnim = info.normalAnim;
    kind.hitAnim = info.hitAnim;
    kind.scoreValue = info.scoreValue;
    kind.SetShotTemplate(game.enemyShotTemplate);
    kind.maxShots = info.maxShots;
    kind.fireDelay = info.fireDelay;
}

}  // namespace

void LoadStartupAssets(Game& game) {
    LoadSlots(game);
    // Left unrewound: a copy starts on the last frame.
    AnimFrame working;
    LoadFrameList(game.ballList, working, game.File("Image\\볼.rec"));
    LoadExplosion(game);
    LoadFrameArray(game.player.frames, game.player.frameCount, game.File("Image\\주인공.rec"));
    // Masks are attached to the frames loaded just above, so these two calls cannot change places.
    LoadMasks(game.player.frames, game.File("Image\\주인공.col"));
    SetUpCredits(game);
    SetUpPlayer(game);
    // After the glyph table, which gives its picture; before the kinds, which copy it.
    FillEnemyShotTemplate(game);
    LoadPatternTable(game);
    // Sets up kinds 0 to 2 only; the remaining entries of game.kinds are not touched here.
    for (int k = 0; k < static_cast<int>(kKinds.size()); ++k) {
        SetUpKind(game, k);
    }
}

}  // namespace orbelune
