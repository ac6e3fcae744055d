#pragma once

#include <array>
#include <cstdint>

namespace orbelune {

// Scan codes of the keys the game reads.
namespace scan {
inline constexpr int kLeft = 203;
inline constexpr int kRight = 205;
inline constexpr int kUp = 200;
inline constexpr int kDown = 208;
inline constexpr int kPad4 = 75;
inline constexpr int kPad6 = 77;
inline constexpr int kPad8 = 72;
inline constexpr int kPad2 = 80;
inline constexpr int kSpace = 57;
}  // namespace scan

// The keyboard as a 256-byte snapshot indexed by scan code, bit 0x80 set while a key is down.
// The event pump keeps `keys` current; it reads all zero while the window is not focused.
class KeySnapshot {
public:
    enum class ReadStatus { kOk, kInputLost, kFailed };

    KeySnapshot() = default;
    virtual ~KeySnapshot() = default;

    bool Acquire();
    void Unacquire() { acquired = false; }
    ReadStatus Read(std::array<std::uint8_t, 256>& out);

    std::array<std::uint8_t, 256> keys{};
    bool focused = true;
    bool acquired = false;
};

}  // namespace orbelune
