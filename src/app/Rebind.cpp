/*
 * Decides which key or button an action may take, and moves bindings between actions when one is
 * taken over. The Refuse functions change nothing and answer with a caption, empty for yes. The
 * Bind functions do not ask them about the new key or button, so a caller has to ask first. Both
 * Bind functions pass the action's old first entry to an action that loses the new one.
 */
#include "app/Rebind.h"

#include <algorithm>

#include "app/Text.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyNames.h"

namespace orbelune {

namespace {

// Replaces `taken` in `list` by `given`, or removes it when `given` cannot go there.
void Swap(std::vector<int>& list, int taken, int given, bool usable) {
    // A list without `taken` stays as it is, so the callers can run this over all the other
    // actions. A replacement keeps the place in the list; a `given` already there is not entered
    // twice.
    const auto at = std::find(list.begin(), list.end(), taken);
    if (at == list.end()) {
        return;
    }
    if (usable && given >= 0 && std::find(list.begin(), list.end(), given) == list.end()) {
        *at = given;
    } else {
        list.erase(at);
    }
}

}  // namespace

std::string RefuseKey(const KeyBindings& bindings, KeyBindings::Action action, int key) {
    const std::string name = KeyName(key);
    if (key == KeyFromName("F12")) {
        return "F12 TAKES SCREENSHOTS";
    }
    // The name has to read back as the same key, or a saved binding would return as a different
    // one.
    if (name.empty() || name.find(',') != std::string::npos || KeyFromName(name) != key) {
        return "THAT KEY HAS NO NAME TO SAVE";
    }
    if (action == KeyBindings::kPause) {
        for (const auto first : {KeyBindings::kMenuUp, KeyBindings::kMenuDown,
                                 KeyBindings::kMenuEnter, KeyBindings::kEscape}) {
            if (bindings.Has(first, key)) {
                return Upper(name) + " IS A MENU KEY";
            }
        }
    }
    return {};
}

void BindKey(KeyBindings& bindings, KeyBindings::Action action, int key) {
    // `old` refers to the list that the last line replaces, so its first key is copied out
    // beforehand. With left on J and right on L, binding L to left gives right J and left L.
    // Further old keys of the action are dropped.
    const std::vector<int>& old = bindings.keys[action];
    const int given = old.empty() ? -1 : old.front();
    for (const KeyBindings::Action other : kBindableActions) {
        if (other != action) {
            const bool usable = given >= 0 && RefuseKey(bindings, other, given).empty();
            Swap(bindings.keys[other], key, given, usable);
        }
    }
    bindings.keys[action] = {key};
}

bool PadActionOf(KeyBindings::Action action, PadBindings::Action& out) {
    if (action == KeyBindings::kFire || action == KeyBindings::kPause) {
        out = action == KeyBindings::kFire ? PadBindings::kFire : PadBindings::kPause;
        return true;
    }
    return false;
}

std::string RefuseButton(KeyBindings::Action action, int button) {
    PadBindings::Action unused{};
    if (!PadActionOf(action, unused)) {
        return "THE D-PAD AND THE STICK STEER";
    }
    if (PadBindings::IsDpad(button)) {
        return "THE D-PAD STEERS";
    }
    if (Gamepad::ButtonName(button).empty()) {
        return "THAT BUTTON HAS NO NAME TO SAVE";
    }
    return {};
}

void BindButton(PadBindings& bindings, PadBindings::Action action, int button) {
    const std::vector<int>& old = bindings.buttons[action];
    const int given = old.empty() ? -1 : old.front();
    for (int a = 0; a < PadBindings::kActionCount; ++a) {
        if (a != action) {
            Swap(bindings.buttons[a], button, given, true);
        }
    }
    bindings.buttons[action] = {button};
}

}  // namespace orbelune
