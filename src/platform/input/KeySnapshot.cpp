#include "platform/input/KeySnapshot.h"

namespace orbelune {

bool KeySnapshot::Acquire() {
    // Like a foreground-only device: it cannot be acquired while the window is in the background.
    acquired = focused;
    return acquired;
}

KeySnapshot::ReadStatus KeySnapshot::Read(std::array<std::uint8_t, 256>& out) {
    if (!acquired || !focused) {
        acquired = false;
        return ReadStatus::kInputLost;
    }
    out = keys;
    return ReadStatus::kOk;
}

}  // namespace orbelune
