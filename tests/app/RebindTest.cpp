/*
 * Binds run against the default bindings, and the resulting key or button lists are compared
 * whole, order included. For keys, RefuseKey is asked first and BindKey follows only on an empty
 * reason; a non-empty reason is the text for a key the action may not have. BindKey and BindButton
 * change the bindings passed to them, so each keyboard case starts from fresh defaults, while the
 * controller checks build on one another.
 */
#include "app/Rebind.h"

#include <gtest/gtest.h>

namespace orbelune {
namespace {

// SDL scan codes.
constexpr int kJ = 13, kP = 19, kReturn = 40, kEscape = 41, kSpace = 44, kComma = 54, kF12 = 69,
              kPause = 72, kRight = 79, kLeft = 80, kDown = 81, kUp = 82, kKeypad4 = 92;
// SDL's controller buttons.
constexpr int kA = 0, kB = 1, kX = 2, kStart = 6, kDpadLeft = 13;

using Keys = std::vector<int>;

// The old key takes the very place of the key it is traded for: left starts as the left arrow and
// keypad 4, and after fire takes the arrow it holds Space and keypad 4, in that order. The bound
// action itself ends with just the new key.
TEST(Rebind, AKeyBoundElsewhereSwapsWithTheOldKey) {
    struct Case {
        std::string name;
        std::function<void(KeyBindings&)> before;
        KeyBindings::Action action;
        int key;
        // Lists only the actions worth checking in a case; a change to another action would go
        // unnoticed here.
        std::vector<std::pair<KeyBindings::Action, Keys>> after;
    };
    const std::vector<Case> cases = {
        {"fire takes the arrow; left takes Space in its place",
         [](KeyBindings&) {},
         KeyBindings::kFire,
         kLeft,
         {{KeyBindings::kFire, {kLeft}}, {KeyBindings::kLeft, {kSpace, kKeypad4}}}},
        {"a free key is the action's only key",
         [](KeyBindings&) {},
         KeyBindings::kLeft,
         kJ,
         {{KeyBindings::kLeft, {kJ}}, {KeyBindings::kFire, {kSpace}}}},
        {"pause takes Space; fire takes P",
         [](KeyBindings&) {},
         KeyBindings::kPause,
         kSpace,
         {{KeyBindings::kPause, {kSpace}}, {KeyBindings::kFire, {kP}}}},
        {"a key that cannot pause is not swapped into pause",
         [](KeyBindings& b) { b.keys[KeyBindings::kFire] = {kReturn}; },
         KeyBindings::kFire,
         kP,
         {{KeyBindings::kFire, {kP}}, {KeyBindings::kPause, {kPause}}}},
        {"no key twice in one action",
         [](KeyBindings& b) {
             // J is already bound to up as well. When fire takes the up arrow, J would come back
             // into up a second time, so up must end as J alone.
             b.keys[KeyBindings::kFire] = {kJ};
             b.keys[KeyBindings::kUp] = {kUp, kJ};
         },
         KeyBindings::kFire,
         kUp,
         {{KeyBindings::kFire, {kUp}}, {KeyBindings::kUp, {kJ}}}},
        {"the menu's keys stay as they are",
         [](KeyBindings&) {},
         KeyBindings::kFire,
         kDown,
         {{KeyBindings::kMenuDown, {kDown}}, {KeyBindings::kDown, {kSpace, 90}}}},
        {"an action without a key gives nothing back",
         [](KeyBindings& b) { b.keys[KeyBindings::kFire] = {}; },
         KeyBindings::kFire,
         kRight,
         {{KeyBindings::kFire, {kRight}}, {KeyBindings::kRight, {94}}}},
    };
    for (const Case& c : cases) {
        KeyBindings b = KeyBindings::Defaults();
        c.before(b);
        // An assertion that ends the test, because binding a refused key would say nothing about
        // swapping.
        ASSERT_EQ(RefuseKey(b, c.action, c.key), "") << c.name;
        BindKey(b, c.action, c.key);
        for (const auto& [action, keys] : c.after) {
            EXPECT_EQ(b.keys[action], keys) << c.name << ": " << ActionName(action);
        }
    }
}

TEST(Rebind, KeysThatCannotDoTheJobAreRefusedWithAReason) {
    const KeyBindings b = KeyBindings::Defaults();
    struct Case {
        KeyBindings::Action action;
        int key;
        std::string why;
    };
    // An empty reason means the key is accepted. Refusal depends on the action: Return is turned
    // down for pause but allowed for fire.
    const Case cases[] = {
        {KeyBindings::kFire, kF12, "F12 TAKES SCREENSHOTS"},
        {KeyBindings::kFire, kComma, "THAT KEY HAS NO NAME TO SAVE"},
        {KeyBindings::kFire, 0, "THAT KEY HAS NO NAME TO SAVE"},
        {KeyBindings::kPause, kReturn, "RETURN IS A MENU KEY"},
        {KeyBindings::kPause, kUp, "UP IS A MENU KEY"},
        {KeyBindings::kPause, kEscape, "ESCAPE IS A MENU KEY"},
        {KeyBindings::kFire, kReturn, ""},  // steering and fire read the key as it is held
        {KeyBindings::kUp, kEscape, ""},
        {KeyBindings::kPause, kJ, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefuseKey(b, c.action, c.key), c.why) << ActionName(c.action) << " " << c.key;
    }
}

TEST(Rebind, TheControllersFireAndPauseSwapAndTheDpadSteers) {
    PadBindings b = PadBindings::Defaults();
    // Start belongs to pause by default, so this is a swap. Pause ends with A alone.
    BindButton(b, PadBindings::kFire, kStart);
    EXPECT_EQ(b.buttons[PadBindings::kFire], Keys{kStart});
    EXPECT_EQ(b.buttons[PadBindings::kPause], Keys{kA}) << "pause takes fire's first button";
    // Fire holds only Start by now, so X is free and fire must keep what it has.
    BindButton(b, PadBindings::kPause, kX);
    EXPECT_EQ(b.buttons[PadBindings::kPause], Keys{kX});
    EXPECT_EQ(b.buttons[PadBindings::kFire], Keys{kStart});

    // RefuseButton takes the keyboard's action values and no bindings, unlike BindButton, which
    // takes the controller's own.
    EXPECT_EQ(RefuseButton(KeyBindings::kFire, kB), "");
    EXPECT_EQ(RefuseButton(KeyBindings::kPause, kDpadLeft), "THE D-PAD STEERS");
    EXPECT_EQ(RefuseButton(KeyBindings::kLeft, kA), "THE D-PAD AND THE STICK STEER");
    EXPECT_EQ(RefuseButton(KeyBindings::kFire, 99), "THAT BUTTON HAS NO NAME TO SAVE");
}

}  // namespace
}  // namespace orbelune
