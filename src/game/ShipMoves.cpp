/*
 * Reads a key snapshot into a ShipMoves and applies a ShipMoves to the player. The two halves meet
 * only in that struct, so steering from another source moves and clamps the ship in the same way.
 */
#include "game/ShipMoves.h"

#include "platform/input/KeySnapshot.h"
#include "player/Player.h"

namespace orbelune {

namespace {

constexpr int kStep = 4;
constexpr int kMinX = 50;
constexpr int kMaxX = 600;
constexpr int kMinY = 0;
constexpr int kMaxY = 400;

bool Down(const std::array<std::uint8_t, 256>& keys, int code) {
    // The high bit of a key's byte marks it as held; the other bits are ignored.
    return (keys[code] & 0x80) != 0;
}

bool Down(const std::array<std::uint8_t, 256>& keys, int code, int alternative) {
    return Down(keys, code) || Down(keys, alternative);
}

}  // namespace

ShipMoves MovesFromKeys(const std::array<std::uint8_t, 256>& keys, bool fireReady) {
    ShipMoves m;
    if (Down(keys, scan::kLeft, scan::kPad4)) {
        m.horizontal = 1;
    } else if (Down(keys, scan::kRight, scan::kPad6)) {
        m.horizontal = 2;
    }
    if (Down(keys, scan::kUp, scan::kPad8)) {
        m.vertical = 1;
    } else if (Down(keys, scan::kDown, scan::kPad2)) {
        m.vertical = 2;
    }
    m.fire = fireReady && Down(keys, scan::kSpace);
    return m;
}

void ApplyMoves(Player& player, const ShipMoves& moves) {
    player.Command(8);
    if (moves.horizontal == 1) {
        player.x -= kStep;
        player.Command(5);
    } else if (moves.horizontal == 2) {
        player.x += kStep;
        player.Command(6);
    }
    if (moves.vertical == 1) {
        // y grows upwards here, so up adds.
        player.y += kStep;
        player.Command(1);
    } else if (moves.vertical == 2) {
        player.y -= kStep;
        player.Command(2);
    }
    if (moves.fire) {
        player.Command(9);
    }
    // Clamping comes last, so a move against the edge still sends its command: at x 600, right
    // makes 604, sends 6 and ends at 600 again.
    if (player.x > kMaxX) {
        player.x = kMaxX;
    }
    if (player.x < kMinX) {
        player.x = kMinX;
    }
    if (player.y < kMinY) {
        player.y = kMinY;
    }
    if (player.y > kMaxY) {
        player.y = kMaxY;
    }
}

}  // namespace orbelune
