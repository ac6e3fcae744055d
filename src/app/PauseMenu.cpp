/*
 * Runs the pause menu as a small state machine. Handle sends an input to the function for the open
 * page, which moves the choice, switches page through Show or changes the shared settings at once,
 * and returns a Result telling the caller what to do or which setting changed. View draws nothing
 * itself: it describes the current page, choice, note and hint as a MenuPanel. The page and the
 * entry number are the state both sides share, so the entry enums and the rows shown must keep the
 * same order.
 */
#include "app/PauseMenu.h"

#include <algorithm>

#include "app/Rebind.h"
#include "app/Text.h"
#include "platform/input/KeyNames.h"

namespace orbelune {

namespace {

// The values are row numbers in View, and the last name of the enum is the number of rows. A new
// entry needs its text at the same place there.
enum TopEntry { kResumeEntry, kOptionsEntry, kQuitEntry, kTopEntries };
enum ConfirmEntry { kKeepPlaying, kQuitForGood, kConfirmEntries };
// Same order as the rows table in OptionsView, which is read by these numbers.
enum OptionsEntry {
    kMusicEntry,
    kEffectsEntry,
    kFullscreenEntry,
    kScaleEntry,
    kIntegerEntry,
    kDeadZoneEntry,
    kKeepEntry,
    kKeysEntry,
    kSaveEntry,
    kOptionsBack,
    kOptionsEntries
};
// The Back row follows the actions, so a smaller entry number is directly an index into
// kBindableActions.
constexpr int kKeysBack = static_cast<int>(kBindableActions.size());
constexpr int kKeysEntries = kKeysBack + 1;

// Steps are added and then clamped, not rounded: a volume of 95 goes up to 100, and from there
// down to 90.
constexpr int kVolumeStep = 10;
constexpr int kDeadZoneStep = 5;

using Result = PauseMenu::Result;
using Change = PauseMenu::Change;

Result Stay(Change change = Change::kNothing) {
    return Result{PauseMenu::Action::kStay, change, true};
}

Result Do(PauseMenu::Action action) {
    return Result{action, Change::kNothing, false};
}

std::string Percent(int value) {
    return std::to_string(value) + "%";
}

std::string YesNo(bool on) {
    return on ? "YES" : "NO";
}

// Empty when no key is bound, which the hints test for.
std::string FirstKeyName(const std::vector<int>& keys) {
    return keys.empty() ? "" : Upper(KeyName(keys.front()));
}

// "PRESS P OR START TO GO ON", naming the first key and button bound to pause.
std::string HowToGoOn(const Settings& s) {
    const std::string key = FirstKeyName(s.bindings.keys[KeyBindings::kPause]);
    const std::vector<int>& buttons = s.padBindings.buttons[PadBindings::kPause];
    const std::string button = buttons.empty() ? "" : Upper(ButtonListText({buttons.front()}));
    if (key.empty() && button.empty()) {
        return "CHOOSE RESUME TO GO ON";
    }
    // With both bound the two names are joined by " OR "; with one, its name stands alone and the
    // other adds nothing.
    return "PRESS " + key + (key.empty() || button.empty() ? "" : " OR ") + button + " TO GO ON";
}

std::string EscapeName(const Settings& s) {
    const std::string key = FirstKeyName(s.bindings.keys[KeyBindings::kEscape]);
    // Without a key for Escape the hints name the controller's B, which MenuInputFrom reads as
    // going back whatever the bindings are.
    return key.empty() ? "B" : key;
}

MenuRow Row(std::vector<std::string> columns, bool selected) {
    return MenuRow{std::move(columns), selected};
}

}  // namespace

void PauseMenu::Open() {
    Show(MenuPage::kTop, kResumeEntry);
}

void PauseMenu::Close() {
    page_ = MenuPage::kClosed;
    entry_ = 0;
    SetNote("");
}

// Replaces the note as well, so a caller with a message of its own must call SetNote after Show,
// as Wait does.
void PauseMenu::Show(MenuPage page, int entry) {
    page_ = page;
    entry_ = entry;
    SetNote(page == MenuPage::kConfirmQuit ? "THE GAME IN PLAY WILL END" : "");
}

int PauseMenu::Entries() const {
    switch (page_) {
        case MenuPage::kTop:
            return kTopEntries;
        case MenuPage::kConfirmQuit:
            return kConfirmEntries;
        case MenuPage::kOptions:
            return kOptionsEntries;
        case MenuPage::kKeys:
            return kKeysEntries;
        default:
            return 1;
    }
}

// Up and Down choose an entry, stopping at the first and the last as the title menu does.
bool PauseMenu::Move(const MenuInput& input) {
    if (input.kind != MenuInput::kUp && input.kind != MenuInput::kDown) {
        return false;
    }
    // On a page of three entries, Down on entry 2 gives 3 and is clamped back to 2. The input
    // still counts as handled.
    entry_ = std::clamp(entry_ + (input.kind == MenuInput::kUp ? -1 : 1), 0, Entries() - 1);
    return true;
}

PauseMenu::Result PauseMenu::Handle(const MenuInput& input) {
    if (page_ == MenuPage::kClosed || input.kind == MenuInput::kNone) {
        return Result{};
    }
    // Comes before the pause and movement tests, because while a key is awaited the input is a
    // binding or a cancel and must not resume the game or move the choice.
    if (page_ == MenuPage::kWaitForKey) {
        return Wait(input);
    }
    // The pause key resumes from whichever other page is open, without going back through the top
    // page.
    if (input.kind == MenuInput::kPause) {
        return Do(Action::kResume);
    }
    if (Move(input)) {
        return Stay();
    }
    switch (page_) {
        case MenuPage::kTop:
            return Top(input);
        case MenuPage::kConfirmQuit:
            return Confirm(input);
        case MenuPage::kOptions:
            return Options(input);
        default:
            return Keys(input);
    }
}

PauseMenu::Result PauseMenu::Top(const MenuInput& input) {
    if (input.kind == MenuInput::kBack ||
        (input.kind == MenuInput::kEnter && entry_ == kResumeEntry)) {
        return Do(Action::kResume);
    }
    if (input.kind != MenuInput::kEnter) {
        return Result{};
    }
    // Enter on Resume was dealt with above, so what is not Options here is Quit.
    Show(entry_ == kOptionsEntry ? MenuPage::kOptions : MenuPage::kConfirmQuit, 0);
    return Stay();
}

// The page opens on entry 0, kKeepPlaying, so pressing Enter twice on Quit returns to the top page
// instead of ending the game. Going back chooses the Quit entry again.
PauseMenu::Result PauseMenu::Confirm(const MenuInput& input) {
    if (input.kind == MenuInput::kEnter && entry_ == kQuitForGood) {
        return Do(Action::kQuitToTitle);
    }
    if (input.kind == MenuInput::kBack || input.kind == MenuInput::kEnter) {
        Show(MenuPage::kTop, kQuitEntry);
        return Stay();
    }
    return Result{};
}

PauseMenu::Result PauseMenu::Options(const MenuInput& input) {
    if (input.kind == MenuInput::kLeft || input.kind == MenuInput::kRight) {
        return ChangeValue(input.kind == MenuInput::kLeft ? -1 : 1);
    }
    if (input.kind == MenuInput::kBack ||
        (input.kind == MenuInput::kEnter && entry_ == kOptionsBack)) {
        Show(MenuPage::kTop, kOptionsEntry);
        return Stay();
    }
    if (input.kind != MenuInput::kEnter) {
        return Result{};
    }
    if (entry_ == kKeysEntry) {
        Show(MenuPage::kKeys, 0);
        return Stay();
    }
    if (entry_ == kSaveEntry) {
        // Saving is left to the caller; the menu stays on this page.
        return Result{Action::kSave, Change::kNothing, true};
    }
    return ChangeValue(0);  // Enter turns a yes-or-no setting over
}

// Left (-1) or Right (+1) on the chosen option; 0 (Enter) changes only a yes-or-no one.
PauseMenu::Result PauseMenu::ChangeValue(int step) {
    Settings& s = *settings_;
    const bool flips =
        entry_ == kFullscreenEntry || entry_ == kIntegerEntry || entry_ == kKeepEntry;
    // Keeps Enter on a volume, the scale or the dead zone from reporting a change when a step of 0
    // would leave the value as it was.
    if (step == 0 && !flips) {
        return Result{};
    }
    switch (entry_) {
        case kMusicEntry:
            s.musicVolume = std::clamp(s.musicVolume + step * kVolumeStep, 0, 100);
            return Stay(Change::kMusic);
        case kEffectsEntry:
            s.effectsVolume = std::clamp(s.effectsVolume + step * kVolumeStep, 0, 100);
            return Stay(Change::kEffects);
        case kFullscreenEntry:
            // A setting not yet made counts as on, as OptionsView shows it, so the first press
            // turns full screen off.
            s.fullscreen = !s.fullscreen.value_or(true);
            return Stay(Change::kFullscreen);
        case kScaleEntry: {
            // AUTO is an unset scale and counts as 0 here: Right from AUTO gives 1, Left from 1
            // gives AUTO again, and Left on AUTO stays there.
            const int scale = std::clamp(s.scale.value_or(0) + step, 0, kMaxWindowScale);
            s.scale = scale == 0 ? std::nullopt : std::optional<int>(scale);
            return Stay(Change::kScale);
        }
        case kIntegerEntry:
            s.integerScale = !s.integerScale.value_or(false);
            return Stay(Change::kIntegerScale);
        case kDeadZoneEntry:
            s.deadZone = std::clamp(s.deadZone + step * kDeadZoneStep, 0, kMaxDeadZone);
            return Stay(Change::kDeadZone);
        case kKeepEntry:
            s.keepGames = !s.keepGames;
            return Stay(Change::kKeepGames);
        // Left and Right on Keys, Save and Back, which have no value to change.
        default:
            return Result{};
    }
}

PauseMenu::Result PauseMenu::Keys(const MenuInput& input) {
    if (input.kind == MenuInput::kBack ||
        (input.kind == MenuInput::kEnter && entry_ == kKeysBack)) {
        Show(MenuPage::kOptions, kKeysEntry);
        return Stay();
    }
    if (input.kind != MenuInput::kEnter) {
        return Result{};
    }
    // The entry is carried over, since Wait and KeysView find the action being bound by it.
    Show(MenuPage::kWaitForKey, entry_);
    return Stay();
}

PauseMenu::Result PauseMenu::Wait(const MenuInput& input) {
    // In range because Keys handles Enter on the Back row itself and does not open the waiting
    // page from there.
    const KeyBindings::Action action = kBindableActions[static_cast<std::size_t>(entry_)];
    const std::string name = Upper(ActionName(action));
    if (input.kind == MenuInput::kBack) {
        Show(MenuPage::kKeys, entry_);
        SetNote("NOTHING CHANGED");
        return Stay();
    }
    if (input.kind != MenuInput::kKey && input.kind != MenuInput::kButton) {
        return Result{};
    }
    const bool key = input.kind == MenuInput::kKey;
    const std::string why =
        key ? RefuseKey(settings_->bindings, action, input.code) : RefuseButton(action, input.code);
    // A refused key or button leaves the page waiting, with the reason as a warning, so the player
    // can press another at once.
    if (!why.empty()) {
        SetNote(why, true);
        return Stay();
    }
    Show(MenuPage::kKeys, entry_);
    if (key) {
        // The live settings change here; writing them out takes the Save entry.
        BindKey(settings_->bindings, action, input.code);
        SetNote(name + " IS NOW " + Upper(KeyName(input.code)));
        return Stay(Change::kKeys);
    }
    // Keyboard and controller have separate action types, so the action is translated before the
    // button is bound.
    PadBindings::Action padAction{};
    PadActionOf(action, padAction);
    BindButton(settings_->padBindings, padAction, input.code);
    SetNote(name + " IS NOW BUTTON " + Upper(ButtonListText({input.code})));
    return Stay(Change::kButtons);
}

// Built from the present bindings at each call, so a key just bound to pause or Escape shows up in
// the hint straight away.
std::string PauseMenu::Hint() const {
    const std::string escape = EscapeName(*settings_);
    switch (page_) {
        case MenuPage::kTop:
            return HowToGoOn(*settings_);
        case MenuPage::kOptions:
            return "LEFT / RIGHT CHANGES - " + escape + " GOES BACK";
        case MenuPage::kKeys:
            return "ENTER CHANGES A KEY - " + escape + " GOES BACK";
        case MenuPage::kWaitForKey: {
            PadBindings::Action unused{};
            const bool button =
                PadActionOf(kBindableActions[static_cast<std::size_t>(entry_)], unused);
            // The button is offered just for actions that have a controller counterpart.
            return std::string("PRESS A KEY") + (button ? " OR A BUTTON" : "") + " - " + escape +
                   " CANCELS";
        }
        default:
            return "ENTER CHOOSES - " + escape + " GOES BACK";
    }
}

MenuPanel PauseMenu::View() const {
    MenuPanel panel;
    if (page_ == MenuPage::kOptions) {
        panel = OptionsView();
    } else if (page_ == MenuPage::kKeys || page_ == MenuPage::kWaitForKey) {
        panel = KeysView();
    } else {
        // The closed page has no view of its own and gives the top page's panel.
        const bool top = page_ != MenuPage::kConfirmQuit;
        panel.width = 440;
        panel.title = top ? "PAUSED" : "QUIT TO TITLE?";
        const std::vector<std::string> entries =
            top ? std::vector<std::string>{"RESUME", "OPTIONS", "QUIT TO TITLE"}
                : std::vector<std::string>{"NO, PLAY ON", "YES, QUIT"};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The row's place in the list is compared with entry_, which ties these texts to
            // TopEntry and ConfirmEntry.
            panel.rows.push_back(Row({entries[i]}, static_cast<int>(i) == entry_));
        }
    }
    panel.note = note_;
    panel.noteWarns = noteWarns_;
    panel.hint = Hint();
    return panel;
}

MenuPanel PauseMenu::OptionsView() const {
    const Settings& s = *settings_;
    const std::string scale = s.scale ? std::to_string(*s.scale) : "AUTO";
    // The defaults for unset values must match those in ChangeValue, or the first press would seem
    // to do nothing.
    const std::pair<const char*, std::string> rows[] = {
        {"MUSIC VOLUME", Percent(s.musicVolume)},
        {"EFFECTS VOLUME", Percent(s.effectsVolume)},
        {"FULL SCREEN", YesNo(s.fullscreen.value_or(true))},
        {"WINDOW SCALE", scale},
        {"INTEGER SCALING", YesNo(s.integerScale.value_or(false))},
        {"STICK DEAD ZONE", Percent(s.deadZone)},
        {"KEEP GAMES", YesNo(s.keepGames)},
        {"KEYS", ""},
        {"SAVE", ""},
        {"BACK", ""},
    };
    MenuPanel panel;
    panel.title = "OPTIONS";
    panel.width = 520;
    panel.rowScale = 2;
    panel.columnX = {48, 330};
    for (int i = 0; i < kOptionsEntries; ++i) {
        const bool chosen = i == entry_;
        const std::string& value = rows[i].second;
        // The arrows mark a value that Left and Right can change: a chosen volume shows as "< 80%
        // >", while Keys, Save and Back have no value and stay bare.
        const std::string shown = chosen && !value.empty() ? "< " + value + " >" : value;
        panel.rows.push_back(Row({rows[i].first, shown}, chosen));
    }
    return panel;
}

MenuPanel PauseMenu::KeysView() const {
    const Settings& s = *settings_;
    MenuPanel panel;
    panel.title = "KEYS";
    panel.width = 576;
    panel.rowScale = 2;
    panel.columnX = {44, 136, 412};
    panel.headings = {"KEYBOARD", "CONTROLLER"};
    for (int i = 0; i < kKeysBack; ++i) {
        const KeyBindings::Action action = kBindableActions[static_cast<std::size_t>(i)];
        PadBindings::Action padAction{};
        const bool hasPad = PadActionOf(action, padAction);
        std::string keys = Upper(KeyListText(s.bindings.keys[action]));
        // An action without a controller counterpart shows the fixed text D-PAD instead of a list
        // of buttons.
        std::string pad =
            hasPad ? Upper(ButtonListText(s.padBindings.buttons[padAction])) : "D-PAD";
        // Just the row being bound turns into the prompt; the others go on showing their bindings.
        if (page_ == MenuPage::kWaitForKey && i == entry_) {
            keys = "PRESS A KEY";
            pad = hasPad ? "OR A BUTTON" : pad;
        }
        panel.rows.push_back(Row({Upper(ActionName(action)), keys, pad}, i == entry_));
    }
    // Its number is kKeysBack, so it has to come after the rows of the actions.
    panel.rows.push_back(Row({"BACK"}, entry_ == kKeysBack));
    return panel;
}

}  // namespace orbelune
