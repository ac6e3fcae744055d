#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/Message.h"

namespace orbelune {

class KeySnapshot;

// Turns SDL's events into the few window messages the game handles and keeps the key snapshot
// current, from the keyboard (through the key bindings) and the game controllers. Pause and
// screenshot keys do not repeat. A key-down message carries the key's own SDL scan code. Key-down
// messages repeat as the desktop repeats them (keypad Enter is Return; keypad 8/2/4/6 without Num
// Lock are the arrows). Alt+Enter gives kToggleFullscreen, once per press. Focus lost or minimised,
// and focus gained or restored, give one kActivate each time the state changes. Window close and
// SDL_QUIT give one kClose.
class Events {
public:
    explicit Events(KeySnapshot* keys);
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;
    virtual ~Events() = default;

    // Non-blocking: injected messages first, then SDL's. False when nothing is waiting.
    bool Peek(Message& out);
    // Scripted input: a key-down message delivered by the next Peek, before SDL's events;
    // `scanCode` is the SDL scan code it carries (-1: none).
    void InjectKeyDown(VirtualKey key, int scanCode = -1);
    // Scripted input: holds a key (by scan code) in the snapshot until released; OR-ed with
    // the real keyboard, never repeated.
    void SetScriptedKey(int scanCode, bool down);
    // While the window is inactive or minimised: blocks, without using the processor, until a
    // message is waiting. Returns at once while the window is active.
    void WaitWhileInactive();
    bool Active() const { return active_; }
    // Blocks, without using the processor, until a message may be waiting or `milliseconds`
    // have passed.
    void WaitForMessage(int milliseconds);

    // Which keys steer, fire, use the menu, leave and pause. The scan codes the game reads come
    // from these bindings only; scripted keys are held under their own codes.
    void SetBindings(const KeyBindings& bindings) { bindings_ = bindings; }
    Gamepad& GetGamepad() { return gamepad_; }

    // Refreshes the snapshot from SDL's keyboard state and the scripted keys.
    void UpdateSnapshot();

private:
    bool Translate(const void* sdlEvent, Message& out);
    void SetActive(bool focused, bool minimised, Message& out, bool& produced);
    // Quitting and closing the window give one kClose between them, however many arrive.
    void Close(Message& out, bool& produced);

    KeySnapshot* keys_;
    std::deque<Message> injected_;
    std::array<bool, 256> scripted_{};
    KeyBindings bindings_ = KeyBindings::Defaults();
    Gamepad gamepad_;
    bool focused_ = true;
    bool minimised_ = false;
    bool active_ = true;
    bool closed_ = false;
};

// Sets the snapshot bytes of the keys down in SDL's keyboard state (`count` entries indexed by
// SDL scan code): each key under its own scan code, except that the game's steering and fire
// codes are set by the keys bound to them and by nothing else.
void FillSnapshot(const std::uint8_t* state, int count, const KeyBindings& bindings,
                  std::array<std::uint8_t, 256>& keys);

// The PC keyboard scan code (set 1, extended keys + 128) of an SDL scan code; 0 when the key
// has none.
int ScanCodeFromSdl(int sdlScancode);
// The SDL scan code of a PC keyboard scan code; -1 when no key has it.
int SdlFromScanCode(int scanCode);
// The key of the window message an SDL scan code gives under `bindings` (Num Lock aside).
VirtualKey KeyMessage(int sdlScancode, const KeyBindings& bindings);

}  // namespace orbelune
