#include "game/Keyboard.h"

#include <array>
#include <cstdint>

#include "game/GameMode.h"
#include "platform/KeySnapshot.h"
#include "player/Player.h"

namespace orbelune {

namespace {

// A device that cannot be reacquired (window in the background) is not waited for: the frame
// goes on without commands after this many reads.
constexpr int kReadAttempts = 3;
constexpr int kStep = 4;

bool Down(const std::array<std::uint8_t, 256>& state, int code) {
    return (state[code] & 0x80) != 0;
}

bool Down(const std::array<std::uint8_t, 256>& state, int code, int alternative) {
    return Down(state, code) || Down(state, alternative);
}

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

void Keyboard::Poll(Player& player, GameMode& mode) {
    mode.idleFrames = 0;
    if (device == nullptr) {
        return;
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
                return;  // reacquired: this frame sends no command
            }
        } else {
            return;
        }
    }
    if (!read) {
        return;
    }

    player.Command(8);
    if (Down(state, scan::kLeft, scan::kPad4)) {
        player.x -= kStep;
        player.Command(5);
    } else if (Down(state, scan::kRight, scan::kPad6)) {
        player.x += kStep;
        player.Command(6);
    }
    if (Down(state, scan::kUp, scan::kPad8)) {
        player.y += kStep;
        player.Command(1);
    } else if (Down(state, scan::kDown, scan::kPad2)) {
        player.y -= kStep;
        player.Command(2);
    }
    if (player.fireReady == 1 && Down(state, scan::kSpace)) {
        player.Command(9);
    }
    if (player.x > 600) {
        player.x = 600;
    }
    if (player.x < 50) {
        player.x = 50;
    }
    if (player.y < 0) {
        player.y = 0;
    }
    if (player.y > 400) {
        player.y = 400;
    }
}

void Keyboard::Release() {
    if (device != nullptr) {
        device->Unacquire();
        device = nullptr;
    }
}

}  // namespace orbelune
