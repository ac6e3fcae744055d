#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/AnimFrame.h"
#include "gfx/Display.h"
#include "platform/image/Rect.h"
#include "player/Shot.h"

namespace orbelune {

class SoundBank;

inline constexpr int kGridColumns = 80;
inline constexpr int kGridRows = 60;
inline constexpr int kPlayerShots = 100;
// A new game, a new life and an energy orb fill the ship up to this.
inline constexpr int kFullEnergy = 10;
// The ship's box for shots and pick-ups: 34 wide around its centre, 66 high from its bottom.
inline constexpr int kShipHalfWidth = 17;
inline constexpr int kShipHeight = 66;

// The ship the user steers, its shots, its obstacle grid and the HUD drawing.
class Player {
public:
    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player();

    void Start(int pose, int x, int y);
    void Command(int n);
    void Update(int& gameOver);
    void Fire(int x, int y);
    void UpdateShots();
    void RebuildObstacleGrid();
    void LocateCell();
    void TestObstacles();
    // Enemy and boss shots against the ship's box, 34 wide around its centre and 66 high from its
    // bottom, whatever its frame and state: every live shot inside hits and is used up, and the
    // last one's damage counts.
    void TakeShots(Shot* hostile, int count);
    void DrawEnergy();
    void DrawScore();
    void DrawLives();
    // The new-game values after Start: energy, lives, shot template, shots, score.
    void NewGame();
    // Frees the frames, their masks and the glyph rectangles (shutdown).
    void Release();

    // A frame of the ship, or an empty one when the file held fewer frames.
    const AnimFrame& FrameAt(int k) const;
    // A glyph rectangle, or an empty one when the file held fewer.
    Rect GlyphAt(int k) const;

    int slot = 0;
    int frameCount = 0;
    int crashSoundArmed = 1;
    int fireStepTimer = 0;
    int hudSlot = 0;
    int glyphCount = 0;
    int x = 0;
    int y = 0;
    int inPlay = 1;
    int pose = 0;
    Display* display = nullptr;
    std::vector<AnimFrame> frames;  // frameCount entries
    int fireReady = 0;
    int fireFrame = 0;
    Shot shotTemplate;
    std::array<Shot, kPlayerShots> shots{};
    int shotCount = 0;
    int energy = 0;
    SoundBank* soundBank = nullptr;
    int hudX = 640;
    int hudY = 450;
    int score = 0;
    std::vector<Rect> glyphRects;  // glyphCount entries
    int lives = 3;
    std::array<std::uint8_t, kGridColumns * kGridRows> obstacleGrid{};
    int gridColumns = 0;
    int gridRows = 0;
    int cellColumn = 0;
    int cellRow = 0;
    int drawnFrame = 0;
    int hitTimer = 0;
    int damage = 0;

    // Practice option: hits still start the hit state, but take no energy or life.
    bool invincible = false;

private:
    bool HasFrame(int k) const;
    bool HasGlyph(int k) const;
    void DrawFrame(int k);
    void DrawGlyph(int k, int gx, int gy);
    void DrawDigit(int d, int gx, int gy);
    static int DigitGlyph(int d);
    void EndHitState(int& gameOver);
};

}  // namespace orbelune
