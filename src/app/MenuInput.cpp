/*
 * Translates one window message into one request to the pause menu. Key presses and controller
 * buttons count; other messages give kNone. Outside of binding, a button's fixed menu meaning is
 * tried before the key meaning of the message. While a binding is awaited, the raw button or scan
 * code is passed on instead.
 */
#include "app/MenuInput.h"

#include "platform/input/PadBindings.h"

namespace orbelune {

namespace {

MenuInput Of(MenuInput::Kind kind, int code = -1) {
    MenuInput input;
    input.kind = kind;
    input.code = code;
    return input;
}

MenuInput::Kind PadKind(int button) {
    switch (button) {
        case PadBindings::kA:
            return MenuInput::kEnter;
        case PadBindings::kB:
            return MenuInput::kBack;
        case PadBindings::kDpadUp:
            return MenuInput::kUp;
        case PadBindings::kDpadDown:
            return MenuInput::kDown;
        case PadBindings::kDpadLeft:
            return MenuInput::kLeft;
        case PadBindings::kDpadRight:
            return MenuInput::kRight;
        default:
            return MenuInput::kNone;
    }
}

MenuInput::Kind KeyKind(VirtualKey key) {
    switch (key) {
        case VirtualKey::kUp:
            return MenuInput::kUp;
        case VirtualKey::kDown:
            return MenuInput::kDown;
        case VirtualKey::kLeft:
            return MenuInput::kLeft;
        case VirtualKey::kRight:
            return MenuInput::kRight;
        case VirtualKey::kReturn:
            return MenuInput::kEnter;
        case VirtualKey::kEscape:
            return MenuInput::kBack;
        case VirtualKey::kPause:
        case VirtualKey::kStart:
            return MenuInput::kPause;
        default:
            return MenuInput::kNone;
    }
}

}  // namespace

MenuInput MenuInputFrom(const Message& m, bool waiting) {
    if (m.kind != Message::kKeyDown && m.kind != Message::kPadButton) {
        return {};
    }
    if (waiting) {
        // Tested before the codes below, or the cancelling press would itself be offered for
        // binding.
        if (m.kind == Message::kKeyDown && m.key == VirtualKey::kEscape) {
            return Of(MenuInput::kBack);
        }
        // A key-down message can carry a controller button too; the button is then the thing to
        // bind, not a key.
        if (m.padButton >= 0) {
            return Of(MenuInput::kButton, m.padButton);
        }
        return m.scanCode >= 0 ? Of(MenuInput::kKey, m.scanCode) : MenuInput{};
    }
    // A button without a fixed meaning falls through and acts by the key its message carries, if
    // it is a key-down.
    if (m.padButton >= 0 && PadKind(m.padButton) != MenuInput::kNone) {
        return Of(PadKind(m.padButton));
    }
    return m.kind == Message::kKeyDown ? Of(KeyKind(m.key)) : MenuInput{};
}

}  // namespace orbelune
