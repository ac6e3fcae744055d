#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/PadBindings.h"

namespace orbelune {

struct Message;

// Game controllers through SDL's game controller interface, plugged in and out while the game
// runs. A controller feeds the same key snapshot and window messages the keyboard does: the
// d-pad and the left stick (outside the dead zone) hold the arrow keys' scan codes, the fire
// buttons (A and B) hold Space; d-pad up/down and the stick pushed up/down give Up/Down key-down
// messages, the pause button (Start) gives kStart and Back gives Escape. Every other button gives
// a kPadButton message, which only the pause menu reads.
//
// Scripted input drives a virtual controller (SDL's virtual joystick), so the whole path from
// SDL's events to the snapshot runs without hardware.
class Gamepad {
public:
    Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    virtual ~Gamepad();

    // Starts SDL's controller support. With virtualOnly (headless runs) real controllers are
    // ignored, so a run depends on its script alone. False when SDL has no controller support.
    bool Open(bool virtualOnly);
    void Close();

    // Dead zone of the left stick, in percent of its travel (0..90).
    void SetDeadZone(int percent);
    // Which buttons fire and pause.
    void SetBindings(const PadBindings& bindings) { bindings_ = bindings; }

    // Handles one SDL controller event; true when it gave a message.
    bool Translate(const void* sdlEvent, Message& out);
    // ORs the held controls into a key snapshot.
    void AddTo(std::array<std::uint8_t, 256>& keys) const;
    int Connected() const;

    // Scripted controller: plug the virtual one in (if it is not), set a button or an axis, or
    // unplug it. SDL turns each into the events a real controller gives.
    bool PlugVirtual();
    void UnplugVirtual();
    bool SetVirtualButton(int button, bool down);
    bool SetVirtualAxis(int axis, int value);

    // SDL's names: "a", "b", "start", "back", "dpup", ... and "leftx", "lefty", ...; -1 when
    // there is no such control.
    static int ButtonFromName(std::string_view name);
    static int AxisFromName(std::string_view name);
    // SDL's name of a button ("a", "start"); empty for a number that is no button.
    static std::string ButtonName(int button);

private:
    struct Pad;              // one open controller
    struct VirtualJoystick;  // the scripted controller, held open to feed it
    bool Plugged(const void* sdlEvent, Message& out);
    // Opens the controller at SDL's device index unless it is open; false when SDL cannot.
    bool OpenPad(int index);
    bool Unplugged(const void* sdlEvent, Message& out);
    bool Button(const void* sdlEvent, Message& out);
    bool Axis(const void* sdlEvent, Message& out);
    Pad* Find(std::int32_t instance);

    bool open_ = false;
    bool virtualOnly_ = false;
    int deadZone_ = 8000;
    PadBindings bindings_ = PadBindings::Defaults();
    std::unique_ptr<VirtualJoystick> virtualJoystick_;
    std::vector<Pad> pads_;
};

}  // namespace orbelune
