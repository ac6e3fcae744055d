#include "game/Keyboard.h"

#include <array>
#include <cstdint>

#include "game/GameMode.h"
#include "game/ShipMoves.h"
#include "platform/input/KeySnapshot.h"
#include "player/Player.h"

namespace orbelune {

namespace {

// A device that cannot be reacquired (window in the background) is not waited for: the frame
// goes on without commands after this many reads.
constexpr int kReadAttempts = 3;

}  // namespace

bool Keyboard::Init(KeySnapshot* keys) {
    device = keys;
    return device != nullptr;
}

void Keyboard::Activate(bool active) {
    if (device == nullptr) {
        return;
    }
    if (active) {
        device->Acquire();
    } else {
        device->Unacquire();
    }
}

std::optional<ShipMoves> Keyboard::Poll(Player& player, GameMode& mode) {
    mode.idleFrames = 0;
    if (device == nullptr) {
        return std::nullopt;
    }
    device->Acquire();
    std::array<std::uint8_t, 256> state{};
    bool read = false;
    for (int attempt = 0; attempt < kReadAttempts && !read; ++attempt) {
        const KeySnapshot::ReadStatus status = device->Read(state);
        if (status == KeySnapshot::ReadStatus::kOk) {
            read = true;
        } else if (status == KeySnapshot::ReadStatus::kInputLost) {
            if (device->Acquire()) {
                return std::nullopt;  // reacquired: this frame sends no command
            }
        } else {
            return std::nullopt;
        }
    }
    if (!read) {
        return std::nullopt;
    }
    const ShipMoves moves = MovesFromKeys(state, player.fireReady == 1);
    ApplyMoves(player, moves);
    return moves;
}

void Keyboard::Release() {
    if (device != nullptr) {
        device->Unacquire();
        device = nullptr;
    }
}

}  // namespace orbelune
