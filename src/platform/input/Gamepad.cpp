#include "platform/input/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/input/KeySnapshot.h"
#include "platform/input/Message.h"
#include "platform/sdl/SdlHandles.h"

namespace orbelune {

namespace {

constexpr int kAxisTravel = 32767;

Message KeyDown(VirtualKey key) {
    Message m;
    m.kind = Message::kKeyDown;
    m.key = key;
    return m;
}

// Device index of the joystick with this instance id; -1 when it is gone.
int DeviceIndexOf(SDL_JoystickID instance) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
            return i;
        }
    }
    return -1;
}

// SDL reads a C string: a name with a NUL inside, or longer than any control's, is no control.
bool UsableName(std::string_view name) {
    return !name.empty() && name.size() <= 32 && name.find('\0') == std::string_view::npos;
}

// SDL 2.26 files the mapping it makes for a controller its database lacks (the scripted one
// among them) under the controller's GUID with its name's checksum in bytes 2 and 3, but looks
// mappings up by the GUID without it. So it never finds its own again: every plug files more
// (four for the scripted controller), and every lookup walks them all. Filed once under the GUID
// it looks up by, the mapping is found, and a plug costs the same however often it comes.
void KeepMapping(int index) {
    SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
    if (guid.data[2] == 0 && guid.data[3] == 0) {
        return;
    }
    guid.data[2] = 0;
    guid.data[3] = 0;
    if (SdlString(SDL_GameControllerMappingForGUID(guid)) != nullptr) {
        return;
    }
    const SdlString mapping(SDL_GameControllerMappingForDeviceIndex(index));
    const char* afterGuid = mapping ? std::strchr(mapping.get(), ',') : nullptr;
    if (afterGuid == nullptr) {
        return;
    }
    std::array<char, 33> text{};
    SDL_JoystickGetGUIDString(guid, text.data(), static_cast<int>(text.size()));
    SDL_GameControllerAddMapping((std::string(text.data()) + afterGuid).c_str());
}

}  // namespace

struct Gamepad::Pad {
    SdlController controller;
    std::int32_t instance = -1;
    int stickVertical = 0;  // -1 up, 1 down, 0 inside the dead zone
};

// The scripted controller, attached and opened; it goes as it came, closed and then detached.
struct Gamepad::VirtualJoystick {
    explicit VirtualJoystick(SdlJoystick opened) : joystick(std::move(opened)) {}
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;
    ~VirtualJoystick() {
        const int index = DeviceIndexOf(SDL_JoystickInstanceID(joystick.get()));
        joystick.reset();
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
    }

    SdlJoystick joystick;
};

Gamepad::Gamepad() = default;

Gamepad::~Gamepad() {
    Close();
}

bool Gamepad::Open(bool virtualOnly) {
    virtualOnly_ = virtualOnly;
    if (open_) {
        return true;
    }
    // SDL would drop a controller's events while no window has the keyboard focus, which the
    // dummy driver's window never has. The game's own rule is kept by Events: the snapshot is
    // empty while the window is inactive.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return false;
    }
    open_ = true;
    return true;
}

void Gamepad::Close() {
    if (!open_) {
        return;
    }
    UnplugVirtual();
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

int Gamepad::Connected() const {
    return static_cast<int>(pads_.size());
}

void Gamepad::SetDeadZone(int percent) {
    deadZone_ = std::clamp(percent, 0, 90) * kAxisTravel / 100;
}

Gamepad::Pad* Gamepad::Find(std::int32_t instance) {
    for (Pad& pad : pads_) {
        if (pad.instance == instance) {
            return &pad;
        }
    }
    return nullptr;
}

bool Gamepad::Translate(const void* sdlEvent, Message& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            return Plugged(sdlEvent, out);
        case SDL_CONTROLLERDEVICEREMOVED:
            return Unplugged(sdlEvent, out);
        case SDL_CONTROLLERBUTTONDOWN:
            return Button(sdlEvent, out);
        case SDL_CONTROLLERAXISMOTION:
            return Axis(sdlEvent, out);
        default:
            return false;
    }
}

bool Gamepad::Plugged(const void* sdlEvent, Message&) {
    const int index = static_cast<const SDL_Event*>(sdlEvent)->cdevice.which;
    if (virtualOnly_ && !SDL_JoystickIsVirtual(index)) {
        return false;
    }
    OpenPad(index);
    return false;
}

bool Gamepad::OpenPad(int index) {
    if (Find(SDL_JoystickGetDeviceInstanceID(index)) != nullptr) {
        return true;
    }
    KeepMapping(index);
    SdlController controller(SDL_GameControllerOpen(index));
    if (controller == nullptr) {
        return false;
    }
    Pad pad;
    pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    pad.controller = std::move(controller);
    pads_.push_back(std::move(pad));
    return true;
}

bool Gamepad::Unplugged(const void* sdlEvent, Message& out) {
    const SDL_JoystickID instance = static_cast<const SDL_Event*>(sdlEvent)->cdevice.which;
    const auto it = std::find_if(pads_.begin(), pads_.end(),
                                 [instance](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) {
        return false;
    }
    pads_.erase(it);
    out = Message{};
    out.kind = Message::kControllerLost;
    return true;
}

bool Gamepad::Button(const void* sdlEvent, Message& out) {
    const SDL_ControllerButtonEvent& b = static_cast<const SDL_Event*>(sdlEvent)->cbutton;
    if (Find(b.which) == nullptr) {
        return false;
    }
    out = Message{};
    out.padButton = b.button;
    if (b.button == SDL_CONTROLLER_BUTTON_DPAD_UP) {
        out.key = VirtualKey::kUp;
    } else if (b.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
        out.key = VirtualKey::kDown;
    } else if (bindings_.Has(PadBindings::kPause, b.button)) {
        out.key = VirtualKey::kStart;
    } else if (b.button == SDL_CONTROLLER_BUTTON_BACK) {
        out.key = VirtualKey::kEscape;
    } else {
        out.kind = Message::kPadButton;
    }
    return true;
}

// The stick pushed up or down past the dead zone acts once, like a press of the arrow.
bool Gamepad::Axis(const void* sdlEvent, Message& out) {
    const SDL_ControllerAxisEvent& a = static_cast<const SDL_Event*>(sdlEvent)->caxis;
    Pad* pad = Find(a.which);
    if (pad == nullptr || a.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return false;
    }
    const int direction = a.value < -deadZone_ ? -1 : a.value > deadZone_ ? 1 : 0;
    const bool changed = direction != pad->stickVertical;
    pad->stickVertical = direction;
    if (!changed || direction == 0) {
        return false;
    }
    out = KeyDown(direction < 0 ? VirtualKey::kUp : VirtualKey::kDown);
    return true;
}

void Gamepad::AddTo(std::array<std::uint8_t, 256>& keys) const {
    for (const Pad& pad : pads_) {
        SDL_GameController* c = pad.controller.get();
        auto held = [c](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(c, b) != 0;
        };
        const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        const auto hold = [&keys](bool down, int code) {
            if (down) {
                keys[code] = 0x80;
            }
        };
        hold(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -deadZone_, scan::kLeft);
        hold(held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > deadZone_, scan::kRight);
        hold(held(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -deadZone_, scan::kUp);
        hold(held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > deadZone_, scan::kDown);
        for (const int fire : bindings_.buttons[PadBindings::kFire]) {
            hold(held(static_cast<SDL_GameControllerButton>(fire)), scan::kSpace);
        }
    }
}

bool Gamepad::PlugVirtual() {
    if (virtualJoystick_ != nullptr) {
        return true;
    }
    if (!open_) {
        return false;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Orbelune scripted controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        return false;
    }
    SdlJoystick joystick(SDL_JoystickOpen(index));
    if (joystick == nullptr) {
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    virtualJoystick_ = std::make_unique<VirtualJoystick>(std::move(joystick));
    // Open as a controller at once rather than at SDL's event for it: SDL gives controller events
    // only for an open controller, so a press set in the same pass as the plug would be lost.
    if (!OpenPad(index)) {
        virtualJoystick_.reset();
        return false;
    }
    return true;
}

void Gamepad::UnplugVirtual() {
    virtualJoystick_.reset();
}

bool Gamepad::SetVirtualButton(int button, bool down) {
    if (!PlugVirtual()) {
        return false;
    }
    return SDL_JoystickSetVirtualButton(virtualJoystick_->joystick.get(), button, down ? 1 : 0) ==
           0;
}

bool Gamepad::SetVirtualAxis(int axis, int value) {
    if (!PlugVirtual()) {
        return false;
    }
    const auto v = static_cast<Sint16>(std::clamp(value, -32768, 32767));
    return SDL_JoystickSetVirtualAxis(virtualJoystick_->joystick.get(), axis, v) == 0;
}

namespace {

// SDL's number for a control's name, by `lookup`; -1 for a name that is no control.
template <typename Control>
int ControlFromName(std::string_view name, Control (*lookup)(const char*), Control invalid) {
    if (!UsableName(name)) {
        return -1;
    }
    const Control c = lookup(std::string(name).c_str());
    return c == invalid ? -1 : static_cast<int>(c);
}

}  // namespace

int Gamepad::ButtonFromName(std::string_view name) {
    return ControlFromName(name, SDL_GameControllerGetButtonFromString,
                           SDL_CONTROLLER_BUTTON_INVALID);
}

int Gamepad::AxisFromName(std::string_view name) {
    return ControlFromName(name, SDL_GameControllerGetAxisFromString, SDL_CONTROLLER_AXIS_INVALID);
}

std::string Gamepad::ButtonName(int button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name != nullptr ? name : "";
}

}  // namespace orbelune
