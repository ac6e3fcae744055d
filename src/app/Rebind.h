#pragma once

#include <array>
#include <string>

#include "platform/input/KeyBindings.h"
#include "platform/input/PadBindings.h"

namespace orbelune {

// The actions the pause menu's KEYS page binds, in its order.
inline constexpr std::array<KeyBindings::Action, 6> kBindableActions = {
    KeyBindings::kLeft, KeyBindings::kRight, KeyBindings::kUp,
    KeyBindings::kDown, KeyBindings::kFire,  KeyBindings::kPause};

// Why `key` (an SDL scan code) cannot be bound to `action` from the pause menu, in the caption
// font's capitals; empty when it can. F12 takes screenshots; a key needs a name the settings file
// can hold; pause cannot take a menu key or Escape, which would act first.
std::string RefuseKey(const KeyBindings& bindings, KeyBindings::Action action, int key);
// Makes `key` the action's one key. Another of the bindable actions that had it takes the
// action's old first key in its place (the two swap), or only loses it where that key could not
// be bound to it.
void BindKey(KeyBindings& bindings, KeyBindings::Action action, int key);

// The controller's action of a KEYS row: fire and pause have one; the d-pad steers.
bool PadActionOf(KeyBindings::Action action, PadBindings::Action& out);
// Why `button` cannot be bound on the row of `action`; empty when it can.
std::string RefuseButton(KeyBindings::Action action, int button);
// As BindKey, between the controller's fire and pause.
void BindButton(PadBindings& bindings, PadBindings::Action action, int button);

}  // namespace orbelune
