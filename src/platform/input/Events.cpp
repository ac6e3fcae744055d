/*
 * Turns SDL events into the game's messages and rebuilds a 256-entry table of held keys, indexed
 * by set 1 scan code. Peek hands out injected messages first, then polls SDL through Translate
 * until an event yields a message, and refreshes the table before it returns. Focus and minimised
 * state combine into active_, which decides whether the table is filled and whether
 * WaitWhileInactive waits. Bindings and key messages use SDL scancodes while the table uses set 1
 * codes, so the two numberings must not be mixed.
 */
#include "platform/input/Events.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/browser/Browser.h"
#include "platform/input/KeySnapshot.h"

namespace orbelune {

namespace {

// SDL scan code -> the scan code (set 1) of a standard PC keyboard, which the game reads.
constexpr std::pair<SDL_Scancode, int> kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

// Without Num Lock the keypad's 8/2/4/6 are the arrows, as the desktop reports them.
int DesktopScancode(const SDL_Keysym& k) {
    // With Num Lock on, keypad 8 stays SDL_SCANCODE_KP_8 and matches only a binding to that key;
    // with it off, it matches whatever the Up arrow is bound to.
    if ((k.mod & KMOD_NUM) != 0) {
        return k.scancode;
    }
    switch (k.scancode) {
        case SDL_SCANCODE_KP_8:
            return SDL_SCANCODE_UP;
        case SDL_SCANCODE_KP_2:
            return SDL_SCANCODE_DOWN;
        case SDL_SCANCODE_KP_4:
            return SDL_SCANCODE_LEFT;
        case SDL_SCANCODE_KP_6:
            return SDL_SCANCODE_RIGHT;
        default:
            return k.scancode;
    }
}

}  // namespace

// The first of the menu keys, Escape and pause the key is bound to; then steering left or right
// (the pause menu changes a value with them); then F12.
VirtualKey KeyMessage(int code, const KeyBindings& b) {
    // The order settles a key bound twice: one bound to both kMenuEnter and kLeft gives kReturn. A
    // binding on F or F12 also wins over their fixed meanings, which are tested after this table.
    // Up, down and fire are not listed, so a key bound only to those falls through to the fixed
    // keys or kOther.
    constexpr std::pair<KeyBindings::Action, VirtualKey> kMessages[] = {
        {KeyBindings::kMenuUp, VirtualKey::kUp},        {KeyBindings::kMenuDown, VirtualKey::kDown},
        {KeyBindings::kMenuEnter, VirtualKey::kReturn}, {KeyBindings::kEscape, VirtualKey::kEscape},
        {KeyBindings::kPause, VirtualKey::kPause},      {KeyBindings::kLeft, VirtualKey::kLeft},
        {KeyBindings::kRight, VirtualKey::kRight},
    };
    for (const auto& [action, key] : kMessages) {
        if (b.Has(action, code)) {
            return key;
        }
    }
    if (code == SDL_SCANCODE_F) {
        return VirtualKey::kFaster;
    }
    return code == SDL_SCANCODE_F12 ? VirtualKey::kScreenshot : VirtualKey::kOther;
}

namespace {

// The scan code the game reads for each steering and fire action.
constexpr std::pair<KeyBindings::Action, int> kSteering[] = {
    {KeyBindings::kLeft, scan::kLeft},  {KeyBindings::kRight, scan::kRight},
    {KeyBindings::kUp, scan::kUp},      {KeyBindings::kDown, scan::kDown},
    {KeyBindings::kFire, scan::kSpace},
};
// The codes FillSnapshot clears before it applies the bindings. The pad codes have no row in
// kSteering, so the bindings never set them again.
constexpr int kGameCodes[] = {scan::kLeft, scan::kRight, scan::kUp,   scan::kDown, scan::kSpace,
                              scan::kPad4, scan::kPad6,  scan::kPad8, scan::kPad2};

}  // namespace

// Returns 0 for a key the table lacks; no entry uses 0 as its code.
int ScanCodeFromSdl(int sdlScancode) {
    for (const auto& [sdl, code] : kScanCodes) {
        if (sdl == sdlScancode) {
            return code;
        }
    }
    return 0;
}

// The reverse lookup. Each code occurs once in the table, so the answer is unambiguous: 156 gives
// SDL_SCANCODE_KP_ENTER. A miss is -1 because 0 is itself an SDL scancode (unknown).
int SdlFromScanCode(int scanCode) {
    for (const auto& [sdl, code] : kScanCodes) {
        if (code == scanCode && scanCode != 0) {
            return sdl;
        }
    }
    return -1;
}

// Marks held keys with 0x80 but does not clear the others, so the caller must zero the table
// first. With fire bound to X, holding X sets both 45 and the fire code; holding the space bar
// sets nothing unless Space is bound to one of the steering or fire actions.
void FillSnapshot(const std::uint8_t* state, int count, const KeyBindings& bindings,
                  std::array<std::uint8_t, 256>& keys) {
    if (state == nullptr) {
        return;
    }
    for (const auto& [sdl, code] : kScanCodes) {
        if (sdl < count && state[sdl]) {
            keys[code] = 0x80;
        }
    }
    // The keys the game steers and fires with are the bound ones, whatever they are.
    for (const int code : kGameCodes) {
        // This has to run between the two passes: before the first, the physical keys would be
        // marked again; after the second, the bound keys would be wiped.
        keys[code] = 0;
    }
    for (const auto& [action, code] : kSteering) {
        for (const int key : bindings.keys[action]) {
            // An action may have several keys, and one held key is enough. Negative entries and
            // those beyond SDL's array are skipped before they are used as an index.
            if (key >= 0 && key < count && state[key]) {
                keys[code] = 0x80;
            }
        }
    }
}

Events::Events(KeySnapshot* keys) : keys_(keys) {}

// Queues a message only: the key table is not marked as held. Messages leave in the order they
// were injected, one for each Peek.
void Events::InjectKeyDown(VirtualKey key, int scanCode) {
    Message m;
    m.kind = Message::kKeyDown;
    m.key = key;
    m.scanCode = scanCode;
    injected_.push_back(m);
}

// The key stays down until a call with false. A code outside 0 to 255 is ignored. While the window
// is inactive the state is remembered but does not show in the table.
void Events::SetScriptedKey(int scanCode, bool down) {
    if (scanCode >= 0 && scanCode < 256) {
        scripted_[scanCode] = down;
    }
    UpdateSnapshot();
}

void Events::UpdateSnapshot() {
    if (!keys_) {
        return;
    }
    keys_->focused = active_;
    keys_->keys.fill(0);
    // An inactive window reports every key as up, so a key held when focus is lost does not stay
    // stuck down.
    if (!active_) {
        return;
    }
    int count = 0;
    // Without SDL video the state is null and FillSnapshot does nothing, leaving the gamepad and
    // scripted keys as the only sources.
    const Uint8* state = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardState(&count) : nullptr;
    FillSnapshot(state, count, bindings_, keys_->keys);
    // The gamepad and scripted keys are added after FillSnapshot, which clears the steering and
    // fire codes and would erase them if they came first.
    gamepad_.AddTo(keys_->keys);
    for (int code = 0; code < 256; ++code) {
        if (scripted_[code]) {
            keys_->keys[code] = 0x80;
        }
    }
}

// Produces a message only when the combined state flips; otherwise out and produced are left
// alone. From active, losing focus sends one kActivate with false; minimising and then restoring
// without focus sends nothing; regaining focus sends one with true.
void Events::SetActive(bool focused, bool minimised, Message& out, bool& produced) {
    focused_ = focused;
    minimised_ = minimised;
    const bool active = focused_ && !minimised_;
    if (active == active_) {
        return;
    }
    active_ = active;
    out = Message{};
    out.kind = Message::kActivate;
    out.active = active;
    produced = true;
}

// SDL can report one closing as both a window close and a quit, so closed_ lets only the first
// become a message. out is overwritten even when nothing is produced.
void Events::Close(Message& out, bool& produced) {
    produced = !closed_;
    closed_ = true;
    out = Message{};
    out.kind = Message::kClose;
}

// sdlEvent must point to an SDL_Event. out counts only when the result is true: a repeated pause
// key, for instance, fills it and still returns false.
bool Events::Translate(const void* sdlEvent, Message& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    bool produced = false;
    switch (e.type) {
        case SDL_QUIT:
            Close(out, produced);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetActive(true, minimised_, out, produced);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetActive(false, minimised_, out, produced);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetActive(focused_, true, out, produced);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetActive(focused_, false, out, produced);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Close(out, produced);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
            // Tested before the bindings, so Alt+Enter never reaches the game as a menu key.
            // Repeats are swallowed too, or holding the keys would keep switching the display
            // mode.
            if (enter && (k.mod & KMOD_ALT)) {
                out = Message{};
                out.kind = Message::kToggleFullscreen;
                produced = !e.key.repeat;
                break;
            }
            out = Message{};
            out.kind = Message::kKeyDown;
            out.key = KeyMessage(DesktopScancode(k), bindings_);
            // This is SDL's own scancode, before the Num Lock mapping and not a set 1 code.
            out.scanCode = k.scancode;
            // Pause, screenshot and the replay's speed act once per press: a held key must not
            // flicker the pause or fill the pictures folder.
            produced = !(e.key.repeat &&
                         (out.key == VirtualKey::kPause || out.key == VirtualKey::kScreenshot ||
                          out.key == VirtualKey::kFaster));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            produced = gamepad_.Translate(sdlEvent, out);
            break;
        default:
            break;
    }
    return produced;
}

// Gives at most one message a call; events that yield none are consumed along the way. False means
// that nothing was waiting, but the key table has still been refreshed.
bool Events::Peek(Message& out) {
    if (!injected_.empty()) {
        out = injected_.front();
        injected_.pop_front();
        UpdateSnapshot();
        return true;
    }
    bool produced = false;
    // SDL_WasInit returns the initialised subsystems among those asked for, so either one is
    // enough to poll.
    if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER)) {
        SDL_Event e;
        while (!produced && SDL_PollEvent(&e)) {
            produced = Translate(&e, out);
        }
    }
    // Taken after polling, because SDL updates its keyboard state as it pumps events.
    UpdateSnapshot();
    return produced;
}

// May return early or with nothing to read, so the caller must still Peek. In the browser a
// request for 500 ms waits until 20 ms from now, and a longer wait needs repeated calls.
void Events::WaitForMessage(int milliseconds) {
    if (!injected_.empty() || !SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER)) {
        return;
    }
    if constexpr (kInBrowser) {
        // The page's events arrive only while the thread is the browser's: hand it over in short
        // turns.
        BrowserWaitUntil(std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(std::min(milliseconds, 20)));
        return;
    }
    // The null pointer leaves the event in SDL's queue for Peek to collect.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

// Waking does not mean the window is active again. The event stays queued and active_ changes only
// when Translate sees it, so the caller must Peek between calls; otherwise the next wait returns
// at once.
void Events::WaitWhileInactive() {
    if (active_ || !injected_.empty() || !SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    if constexpr (kInBrowser) {
        // A page's events arrive only while the thread is the browser's; look again in a while.
        BrowserWaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        return;
    }
    SDL_WaitEvent(nullptr);
}

}  // namespace orbelune
