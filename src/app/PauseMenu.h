#pragma once

#include <string>

#include "app/MenuInput.h"
#include "app/Settings.h"
#include "gfx/MenuPanel.h"

namespace orbelune {

// The pages of the pause menu; the trace's "menu" prints their numbers.
enum class MenuPage {
    kClosed = 0,
    kTop = 1,          // RESUME, OPTIONS, QUIT TO TITLE
    kConfirmQuit = 2,  // NO, YES
    kOptions = 3,      // volumes, window, dead zone, keeping games, KEYS, SAVE, BACK
    kKeys = 4,         // the six bindable actions, BACK
    kWaitForKey = 5,   // a KEYS row waiting for its new key or button
};

// The menu a paused game shows: which page and entry are chosen, what the inputs do to the
// player's settings, and the panel that shows it. It changes the settings it is given and says
// what changed; the shell applies each change at once and does what the menu asks (go on, quit
// to the title, save).
class PauseMenu {
public:
    enum class Action { kStay, kResume, kQuitToTitle, kSave };
    enum class Change {
        kNothing,
        kMusic,
        kEffects,
        kFullscreen,
        kScale,
        kIntegerScale,
        kDeadZone,
        kKeepGames,
        kKeys,
        kButtons
    };
    struct Result {
        Action action = Action::kStay;
        Change change = Change::kNothing;
        bool tick = false;  // play the menu key sound (at the music volume when it changed)
    };

    explicit PauseMenu(Settings& settings) : settings_(&settings) {}

    void Open();
    void Close();
    Result Handle(const MenuInput& input);

    bool IsOpen() const { return page_ != MenuPage::kClosed; }
    MenuPage Page() const { return page_; }
    int Entry() const { return entry_; }
    bool Waiting() const { return page_ == MenuPage::kWaitForKey; }
    // A line under the entries, such as what SAVE did; `warns` for a failure.
    void SetNote(std::string note, bool warns = false) {
        note_ = std::move(note);
        noteWarns_ = warns;
    }
    MenuPanel View() const;

private:
    Result Top(const MenuInput& input);
    Result Confirm(const MenuInput& input);
    Result Options(const MenuInput& input);
    Result Keys(const MenuInput& input);
    Result Wait(const MenuInput& input);
    Result ChangeValue(int step);
    bool Move(const MenuInput& input);
    void Show(MenuPage page, int entry);
    int Entries() const;
    MenuPanel OptionsView() const;
    MenuPanel KeysView() const;
    std::string Hint() const;

    Settings* settings_;
    MenuPage page_ = MenuPage::kClosed;
    int entry_ = 0;
    std::string note_;
    bool noteWarns_ = false;
};

}  // namespace orbelune
