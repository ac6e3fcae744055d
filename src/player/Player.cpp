/*
 * Runs the ship from update to update. Command picks a pose or starts the fire frames; Update
 * draws them and, when they run out, calls Fire, which copies shotTemplate into shots for
 * UpdateShots to move. TakeShots and TestObstacles clear inPlay and set damage, which turns Update
 * to the blinking hit state until EndHitState charges that damage. TestObstacles reads the grid as
 * RebuildObstacleGrid last filled it. The frames and the display must be set before NewGame, which
 * copies both into the shot template.
 */
#include "player/Player.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "data/MaskReader.h"
#include "sound/SoundBank.h"

namespace orbelune {

namespace {

constexpr int kShipFrame = 8;
constexpr int kFirstFireFrame = 9;
constexpr int kLastFireFrame = 15;
constexpr int kLaunchFrame = 16;
constexpr int kShotFrame = 24;
constexpr int kHitUpdates = 40;
constexpr int kMaxShotIndex = 30;
constexpr int kCell = 8;

constexpr int kGlyphZero = 9;
constexpr int kGlyphBar = 18;
constexpr int kGlyphBarFrame = 19;
constexpr int kGlyphScoreLabel = 20;
constexpr int kGlyphLives = 22;
constexpr int kGlyphLivesSign = 23;

// FrameAt returns a reference, so the empty frame has to live as long as the program.
const AnimFrame kNoFrame{};

}  // namespace

Player::~Player() {
    Release();
}

bool Player::HasFrame(int k) const {
    return k >= 0 && k < frameCount && k < static_cast<int>(frames.size());
}

bool Player::HasGlyph(int k) const {
    return k >= 0 && k < glyphCount && k < static_cast<int>(glyphRects.size());
}

const AnimFrame& Player::FrameAt(int k) const {
    return HasFrame(k) ? frames[k] : kNoFrame;
}

Rect Player::GlyphAt(int k) const {
    return HasGlyph(k) ? glyphRects[k] : Rect{};
}

void Player::DrawFrame(int k) {
    if (!HasFrame(k) || display == nullptr) {
        return;
    }
    const AnimFrame& f = frames[k];
    display->Draw(x - f.width / 2, y, slot, f.source, 1);
}

void Player::DrawGlyph(int k, int gx, int gy) {
    if (!HasGlyph(k) || display == nullptr) {
        return;
    }
    display->Draw(gx, gy, hudSlot, glyphRects[k], 1);
}

// Glyphs 0 to 8 show the digits 1 to 9 and glyph 9 shows 0, so digit 7 is glyph 6.
int Player::DigitGlyph(int d) {
    return d == 0 ? kGlyphZero : d - 1;
}

void Player::DrawDigit(int d, int gx, int gy) {
    DrawGlyph(DigitGlyph(d), gx, gy);
}

void Player::Start(int pose_, int x_, int y_) {
    fireReady = 1;
    pose = pose_;
    drawnFrame = pose_;
    x = x_;
    y = y_;
    gridColumns = kGridColumns;
    gridRows = kGridRows;
    // LocateCell reads x, y and drawnFrame, so it comes after they are set.
    LocateCell();
    inPlay = 1;
}

void Player::Command(int n) {
    switch (n) {
        case 1:
        case 2:
        case 5:
        case 6:
        case 8:
            pose = n;
            break;
        // The shot does not leave here: Update fires it once the frames have run. A second 9
        // before then starts the frames over.
        case 9:
            pose = 9;
            fireFrame = kFirstFireFrame;
            fireReady = 0;
            break;
        default:
            break;
    }
}

void Player::Update(int& gameOver) {
    if (inPlay == 1) {
        if (fireReady == 1) {
            DrawFrame(pose);
            drawnFrame = pose;
            return;
        }
        // Each fire frame stays up for two updates.
        DrawFrame(fireFrame);
        const int t = fireStepTimer;
        fireStepTimer += 1;
        if (t > 0) {
            fireFrame += 1;
            fireStepTimer = 0;
        }
        drawnFrame = fireFrame;
        // Frames 9 to 15 at two updates each put the shot on the 14th update when the step timer
        // starts at 0.
        if (fireFrame > kLastFireFrame) {
            fireReady = 1;
            Fire(x + FrameAt(kShipFrame).width / 2, y + (FrameAt(kLaunchFrame).height >> 3));
            if (soundBank != nullptr) {
                soundBank->Restart(sound::kShipFire);
            }
        }
        return;
    }
    // Hit state: the ship blinks, drawn on every third update.
    if (hitTimer % 3 == 0) {
        if (crashSoundArmed == 1) {
            if (soundBank != nullptr) {
                soundBank->Play(sound::kShipCrash);
            }
            crashSoundArmed = 0;
        }
        DrawFrame(kShipFrame);
    }
    hitTimer += 1;
    // Counting from 0, the state lasts 41 updates, and the ship is drawn on 14 of them (0, 3, up
    // to 39).
    if (hitTimer > kHitUpdates) {
        EndHitState(gameOver);
    }
}

// Charges the damage left by the last hit. With energy 1 and damage 3 a life goes and energy
// returns to full; the 2 points left over are not carried into the new life.
void Player::EndHitState(int& gameOver) {
    crashSoundArmed = 1;
    if (!invincible) {
        energy -= damage;
        if (energy <= 0) {
            lives -= 1;
            energy = kFullEnergy;
        }
    }
    // Life 0 is still played; the game ends when that one is lost too.
    if (lives == -1) {
        gameOver = 1;
    }
    fireReady = 1;
    hitTimer = 0;
    inPlay = 1;
}

void Player::Fire(int fx, int fy) {
    if (shotCount < 1) {
        shotCount = 0;
    }
    // Indices 0 to 30 are filled, so at most 31 shots are held at once and a further one is
    // dropped.
    if (shotCount > kMaxShotIndex) {
        return;
    }
    Shot& s = shots[shotCount];
    s = shotTemplate;
    s.x = fx;
    s.y = fy;
    shotCount += 1;
}

void Player::TakeShots(Shot* hostile, int count) {
    for (int i = 0; i < count; ++i) {
        Shot& s = hostile[i];
        if (s.alive == 0) {
            continue;
        }
        // The comparisons are strict, so boxes that only touch do not hit: with the ship at x 320,
        // a shot whose left edge is at 337 misses.
        if (s.x < x + kShipHalfWidth && s.x + s.source.Width() > x - kShipHalfWidth &&
            s.y < y + kShipHeight && s.y + s.source.Height() > y) {
            // The hit timer is left alone, so a hit during the hit state replaces the damage to be
            // charged but does not make the state longer.
            inPlay = 0;
            damage = s.damage;
            s.alive = 0;
        }
    }
}

// A dead shot shows its burst for one pass and is then removed. One that Advance ends at the
// screen's edge is still in the list until the next pass.
void Player::UpdateShots() {
    int i = 0;
    while (i < shotCount) {
        Shot& s = shots[i];
        if (s.alive == 1) {
            s.Advance();
            ++i;
            continue;
        }
        // The record moved into place is looked at in the same pass.
        s.DrawHit();
        RemoveShot(shots.data(), shotCount, i);
    }
}

void Player::RebuildObstacleGrid() {
    // Cleared before the lock is tried, so without a display or a lock the grid holds no
    // obstacles.
    obstacleGrid.fill(0);
    if (display == nullptr) {
        return;
    }
    const std::optional<WorkLock> lock = display->LockWork();
    if (!lock) {
        return;
    }
    if (lock->pixels != nullptr) {
        for (int r = 0; r < kGridRows; ++r) {
            const std::uint8_t* row =
                lock->pixels + static_cast<std::ptrdiff_t>(lock->pitch) * (kCell * r + 3);
            for (int c = 0; c < kGridColumns; ++c) {
                std::uint16_t pixel;
                std::memcpy(&pixel, row + 2 * (kCell * c + 3), sizeof pixel);
                if (pixel != kWorkFree) {
                    // The grid is stored column by column, 60 rows each; TestObstacles must index
                    // it the same way.
                    obstacleGrid[c * kGridRows + r] = 1;
                }
            }
        }
    }
    // Reached with null pixels too, since every lock taken has to be given back.
    display->UnlockWork();
}

void Player::LocateCell() {
    const int w = FrameAt(drawnFrame).width;
    cellColumn = (x - w / 2) / kCell + (x % kCell != 0 ? 1 : 0);
    // Rows count against y, and a part cell takes one more off: y 400 gives row 10, y 403 row 9.
    cellRow = kGridRows - y / kCell - (y % kCell != 0 ? 1 : 0);
}

void Player::TestObstacles() {
    LocateCell();
    const AnimFrame& drawn = FrameAt(drawnFrame);
    const AnimFrame& ship = FrameAt(kShipFrame);
    // The walk follows the drawn frame's size but reads the ship mask's bytes; bytes past the
    // end of that mask are empty, so the walk can stop there.
    const long long shipBytes = ship.mask != nullptr ? static_cast<long long>(ship.maskColumns) *
                                                           static_cast<long long>(ship.maskRows)
                                                     : 0;
    if (drawn.maskRows <= 0) {
        return;
    }
    long long i = 0;
    for (int j = 0; j < drawn.maskColumns && i < shipBytes; ++j) {
        // The mask is read column by column, and n counts down so that the grid row rises with i.
        // Both loops share i, which must advance for skipped cells as well.
        for (int n = drawn.maskRows; n >= 1 && i < shipBytes; --n, ++i) {
            const int c = cellColumn + j;
            const int r = cellRow - n;
            // Grid column 0 and row 0 are left out of the test.
            if (0 < c && c < kGridColumns && 0 < r && r < kGridRows && ship.mask[i] == 1 &&
                obstacleGrid[c * kGridRows + r] != 0) {
                damage = 1;
                inPlay = 0;
            }
        }
    }
}

void Player::DrawEnergy() {
    Rect bar = GlyphAt(kGlyphBar);
    // Each missing point of energy takes 20 pixels off the bar's right end: energy 7 cuts 60.
    bar.right -= (kFullEnergy - energy) * 20;
    DrawGlyph(kGlyphBarFrame, 70, 4);
    if (HasGlyph(kGlyphBar) && bar.Width() > 0 && display != nullptr) {
        display->Draw(76, 10, hudSlot, bar, 1);
    }
}

// Draws the six lowest digits, with leading zeros: 1234 shows as 001234. Each glyph's own width
// moves hudX left, and the label goes in front of the last one.
void Player::DrawScore() {
    hudX = kScreenWidth;
    int v = score;
    // Lowest digit first, packed leftwards from the screen's right edge.
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            v = v / 10;
        }
        const int d = v % 10;
        if (d >= 0 && d <= 9) {
            hudX -= GlyphAt(DigitGlyph(d)).Width();
            DrawDigit(d, hudX, hudY);
        }
    }
    hudX -= GlyphAt(kGlyphScoreLabel).Width();
    DrawGlyph(kGlyphScoreLabel, hudX, hudY);
}

void Player::DrawLives() {
    DrawGlyph(kGlyphLives, 0, 10);
    int lx = GlyphAt(kGlyphLives).Width() - 5;
    DrawGlyph(kGlyphLivesSign, lx, 10);
    lx += GlyphAt(kGlyphLivesSign).Width();
    if (lives >= 0 && lives <= 9) {
        DrawDigit(lives, lx, 10);
    }
}

void Player::NewGame() {
    energy = kFullEnergy;
    lives = 5;
    shotTemplate = Shot{};
    shotTemplate.alive = 1;
    shotTemplate.slot = slot::kShip;
    shotTemplate.UseHitPicture();
    shotTemplate.x = 0;
    shotTemplate.y = 0;
    shotTemplate.speed = 8;
    shotTemplate.damage = 1;
    // An empty rectangle when the frames are not loaded yet, which every shot copied from the
    // template would then carry.
    shotTemplate.source = FrameAt(kShotFrame).source;
    shotTemplate.display = display;
    shotCount = 0;
    score = 0;
}

// The masks go first, while the frames that refer to them still exist. With the counts at 0,
// HasFrame and HasGlyph then turn down every index.
void Player::Release() {
    ReleaseMasks(frames);
    frames.clear();
    frameCount = 0;
    glyphRects.clear();
    glyphCount = 0;
}

}  // namespace orbelune
