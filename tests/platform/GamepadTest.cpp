// The controller path from SDL's events to the messages and the key snapshot, through SDL's
// virtual controller, and the keyboard through the key bindings.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Events.h"
#include "platform/input/KeyNames.h"
#include "platform/input/KeySnapshot.h"

namespace orbelune {
namespace {

// Fixture that gives each test its own Events tied to a key snapshot, with one virtual controller
// plugged in. A test changes a virtual button or axis, drains the messages, and then reads either
// the messages or the snapshot. The changes become visible through that drain, so Held() is asked
// after Drain() or KeysDown() and not straight after a change.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body, but gtest still runs TearDown(), so Close() is
        // also called after a failed Open().
        ASSERT_TRUE(events.GetGamepad().Open(true)) << SDL_GetError();
        ASSERT_TRUE(pad().PlugVirtual()) << SDL_GetError();
        // Takes whatever the plug itself leaves waiting, so that a test's first drain shows the
        // answer to its own input and nothing older.
        Drain();
        ASSERT_EQ(pad().Connected(), 1);
    }
    void TearDown() override { events.GetGamepad().Close(); }

    Gamepad& pad() { return events.GetGamepad(); }
    // Every message waiting, in order.
    std::vector<Message> Drain() {
        std::vector<Message> out;
        Message m;
        // Peek() fills m and returns false once nothing waits, so the loop leaves no message for
        // the next call. Tests rely on this to tell one step's messages from the next.
        while (events.Peek(m)) {
            out.push_back(m);
        }
        return out;
    }
    // Drains every waiting message but returns just the key-down ones, so an empty result does not
    // mean that nothing came: a plain pad button arrives as kPadButton and is dropped here. A key
    // without a meaning is kept, as kOther.
    std::vector<VirtualKey> KeysDown() {
        std::vector<VirtualKey> out;
        for (const Message& m : Drain()) {
            if (m.kind == Message::kKeyDown) {
                out.push_back(m.key);
            }
        }
        return out;
    }
    // The high bit of the byte marks a key as held. The code is used as an index as it stands, so
    // it has to be one of the snapshot's scan codes.
    bool Held(int code) const { return (keys.keys[code] & 0x80) != 0; }

    // Declared before events, which takes its address: members are built in this order and
    // destroyed in reverse, so the snapshot outlives the object that points to it.
    KeySnapshot keys;
    Events events{&keys};
};

TEST_F(GamepadTest, ButtonsGiveTheMenuMessagesAndHoldTheGameKeys) {
    const int start = Gamepad::ButtonFromName("start");
    const int back = Gamepad::ButtonFromName("back");
    const int up = Gamepad::ButtonFromName("dpup");
    const int down = Gamepad::ButtonFromName("dpdown");
    ASSERT_TRUE(pad().SetVirtualButton(up, true));
    // This call also does the polling that the Held() check after it depends on.
    EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{VirtualKey::kUp});
    EXPECT_TRUE(Held(scan::kUp));
    // Not drained here: the release is picked up by the first poll of the loop below, together
    // with the press of down. That poll must still give one message, so a release adds none.
    pad().SetVirtualButton(up, false);
    // SDL reports the controls changed between two polls in its own order: one at a time here.
    const std::pair<int, VirtualKey> messages[] = {
        {down, VirtualKey::kDown}, {start, VirtualKey::kStart}, {back, VirtualKey::kEscape}};
    for (const auto& [button, key] : messages) {
        // These buttons are pressed and stay pressed, which is why down is still held after the
        // loop while up, released before it, is not.
        pad().SetVirtualButton(button, true);
        EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{key});
    }
    EXPECT_FALSE(Held(scan::kUp));
    EXPECT_TRUE(Held(scan::kDown));

    // Steering and fire hold the snapshot and send no message.
    const std::pair<const char*, int> held[] = {{"dpleft", scan::kLeft},
                                                {"dpright", scan::kRight},
                                                {"a", scan::kSpace},
                                                {"b", scan::kSpace}};
    for (const auto& [name, code] : held) {
        // "a" and "b" both hold Space, so each button is released before the next is tried. With
        // "a" still down, the last check for "b" would find Space held.
        pad().SetVirtualButton(Gamepad::ButtonFromName(name), true);
        EXPECT_TRUE(KeysDown().empty()) << name;
        EXPECT_TRUE(Held(code)) << name;
        pad().SetVirtualButton(Gamepad::ButtonFromName(name), false);
        // The release has to be polled too before the snapshot lets go of the key.
        Drain();
        EXPECT_FALSE(Held(code)) << name;
    }
}

TEST_F(GamepadTest, TheStickSteersOutsideTheDeadZoneAndStepsTheMenuOnce) {
    // The dead zone is a percentage of the full throw: 25 % of 32767 is 8191.75, cut to 8191.
    pad().SetDeadZone(25);  // 8191 of 32767
    const int x = Gamepad::AxisFromName("leftx");
    const int y = Gamepad::AxisFromName("lefty");
    struct Case {
        int axis, value, heldCode;  // heldCode 0: nothing held
    };
    // The edge itself still counts as dead: -8191 holds nothing and -8192 is already Left. -32768
    // is in the list because a signed 16-bit axis reaches one further down than up, so its size
    // does not fit the same type.
    const Case cases[] = {{x, -8191, 0},
                          {x, -8192, scan::kLeft},
                          {x, -32768, scan::kLeft},
                          {x, 8192, scan::kRight},
                          {y, -9000, scan::kUp},
                          {y, 32767, scan::kDown},
                          {y, 8000, 0}};
    for (const Case& c : cases) {
        pad().SetVirtualAxis(c.axis, c.value);
        Drain();
        // All four directions are looked at for every case, so a push that also held the opposite
        // key or one of the other axis would fail. A heldCode of 0 equals none of the four, which
        // makes every one of them expected as not held.
        for (const int code : {scan::kLeft, scan::kRight, scan::kUp, scan::kDown}) {
            EXPECT_EQ(Held(code), code == c.heldCode) << c.axis << " at " << c.value;
        }
        // Back to the centre before the next case. Otherwise the y cases would run with x still at
        // 8192 and find Right held as well.
        pad().SetVirtualAxis(c.axis, 0);
        Drain();
    }
    // Pushed up: one Up message however long it stays there; again after coming back.
    pad().SetVirtualAxis(y, -20000);
    EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{VirtualKey::kUp});
    // Further out on the same side is no new step: the message belongs to leaving the dead zone,
    // not to each change of the value.
    pad().SetVirtualAxis(y, -30000);
    EXPECT_TRUE(KeysDown().empty());
    // Coming back sends nothing, but it arms the next push, which gives its own Up message below.
    pad().SetVirtualAxis(y, 0);
    EXPECT_TRUE(KeysDown().empty());
    pad().SetVirtualAxis(y, -30000);
    EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{VirtualKey::kUp});
    // A wider dead zone swallows the same push.
    pad().SetVirtualAxis(y, 0);
    Drain();
    // 90 % of 32767 is about 29490, so the push to -20000, which gave Up under 25 %, now stays
    // inside. The stick was centred and drained first, so a missing message cannot be put down to
    // a push already under way.
    pad().SetDeadZone(90);
    pad().SetVirtualAxis(y, -20000);
    EXPECT_TRUE(KeysDown().empty());
    EXPECT_FALSE(Held(scan::kUp));
}

TEST_F(GamepadTest, UnpluggingTellsTheGameAndReleasesEverything) {
    pad().SetVirtualButton(Gamepad::ButtonFromName("dpleft"), true);
    Drain();
    // Without this the check at the end, that Left is no longer held, would pass even if it had
    // never been held.
    ASSERT_TRUE(Held(scan::kLeft));
    // The button is still down when the controller goes, and no release is sent by the test. The
    // snapshot has to be cleared by the loss itself.
    pad().UnplugVirtual();
    const std::vector<Message> messages = Drain();
    // Exactly one message: the keys let go by the unplugging do not announce themselves.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, Message::kControllerLost);
    EXPECT_EQ(pad().Connected(), 0);
    EXPECT_FALSE(Held(scan::kLeft));
    // Plugged in again it works again.
    ASSERT_TRUE(pad().PlugVirtual());
    Drain();
    pad().SetVirtualButton(Gamepad::ButtonFromName("start"), true);
    EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{VirtualKey::kStart});
}

TEST_F(GamepadTest, APressInThePollOfThePlugCounts) {
    // Pressed while pulled out, or right after plugging in: the controller is plugged in and
    // the press gives its message in the same poll.
    const std::pair<const char*, VirtualKey> presses[] = {{"start", VirtualKey::kStart},
                                                          {"back", VirtualKey::kEscape}};
    // With plugFirst false nothing calls PlugVirtual(): setting the button must bring the
    // controller back by itself, as Connected() shows afterwards. With true, the plug and the
    // press wait together for one poll.
    for (const bool plugFirst : {false, true}) {
        for (const auto& [name, key] : presses) {
            pad().UnplugVirtual();
            // Gives the unplugging a poll of its own, so that the next one sees nothing but the
            // plug and the press.
            Drain();
            if (plugFirst) {
                // No drain follows on purpose. It would split the plug and the press over two
                // polls, and the case under test would be gone.
                ASSERT_TRUE(pad().PlugVirtual());
            }
            ASSERT_TRUE(pad().SetVirtualButton(Gamepad::ButtonFromName(name), true));
            EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{key}) << name << " " << plugFirst;
            EXPECT_EQ(pad().Connected(), 1);
        }
    }
    pad().UnplugVirtual();
    Drain();
    // The same for an axis, at full throw. A stick already pushed when its controller appears has
    // to count as a fresh step and hold its key.
    ASSERT_TRUE(pad().SetVirtualAxis(Gamepad::AxisFromName("lefty"), 32767));
    EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{VirtualKey::kDown});
    EXPECT_TRUE(Held(scan::kDown));
}

TEST_F(GamepadTest, PluggingInAndOutAgainLeavesNothingBehind) {
    // What SDL keeps for controllers (its mappings, its joysticks) stays as one plug left it, so
    // a plug costs the same however many came before.
    const auto cycle = [this] {
        pad().UnplugVirtual();
        Drain();
        ASSERT_TRUE(pad().PlugVirtual());
        Drain();
    };
    // One round goes before the count, so that anything SDL keeps after a first replug is already
    // part of the number compared with.
    cycle();
    const int mappings = SDL_GameControllerNumMappings();
    // Fifty rounds make a small leftover plain: one mapping kept for each plug would raise the
    // count by 50.
    for (int i = 0; i < 50; ++i) {
        cycle();
    }
    EXPECT_EQ(SDL_GameControllerNumMappings(), mappings);
    EXPECT_EQ(SDL_NumJoysticks(), 1);
    EXPECT_EQ(pad().Connected(), 1);
    pad().SetVirtualButton(Gamepad::ButtonFromName("start"), true);
    EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{VirtualKey::kStart});
}

TEST_F(GamepadTest, EveryButtonGivesAMessageAndFireAndPauseFollowTheBindings) {
    const int x = Gamepad::ButtonFromName("x");
    const int y = Gamepad::ButtonFromName("y");
    const int a = Gamepad::ButtonFromName("a");
    const int start = Gamepad::ButtonFromName("start");
    const int back = Gamepad::ButtonFromName("back");
    // One press, one message: what it means to the game and which button it was.
    const auto press = [this](int button) {
        pad().SetVirtualButton(button, true);
        std::vector<Message> m = Drain();
        pad().SetVirtualButton(button, false);
        Drain();
        return m.size() == 1 ? m[0] : Message{Message::kClose};
    };
    struct Case {
        int button;
        Message::Kind kind;
        VirtualKey key;
    };
    const Case defaults[] = {
        {x, Message::kPadButton, VirtualKey::kOther},
        {a, Message::kPadButton, VirtualKey::kOther},
        {Gamepad::ButtonFromName("dpright"), Message::kPadButton, VirtualKey::kOther},
        {Gamepad::ButtonFromName("dpup"), Message::kKeyDown, VirtualKey::kUp},
        {start, Message::kKeyDown, VirtualKey::kStart},
        {back, Message::kKeyDown, VirtualKey::kEscape}};
    for (const Case& c : defaults) {
        const Message m = press(c.button);
        EXPECT_EQ(m.kind, c.kind) << Gamepad::ButtonName(c.button);
        EXPECT_EQ(m.key, c.key) << Gamepad::ButtonName(c.button);
        // The button number comes with every kind of message, also with a kKeyDown whose key
        // already says what it means. The scan code stays -1, the mark for a message that came
        // from no keyboard key.
        EXPECT_EQ(m.padButton, c.button) << Gamepad::ButtonName(c.button);
        EXPECT_EQ(m.scanCode, -1);
    }
    // Lists set here replace the ones in force. Start is left out of the pause list and falls back
    // from kStart to a plain kPadButton, while back, now in it, changes from kEscape to kStart.
    PadBindings b;
    b.buttons[PadBindings::kFire] = {x};
    b.buttons[PadBindings::kPause] = {y, back};
    pad().SetBindings(b);
    const Case bound[] = {{y, Message::kKeyDown, VirtualKey::kStart},
                          {back, Message::kKeyDown, VirtualKey::kStart},
                          {start, Message::kPadButton, VirtualKey::kOther}};
    for (const Case& c : bound) {
        const Message m = press(c.button);
        EXPECT_EQ(m.kind, c.kind) << Gamepad::ButtonName(c.button);
        EXPECT_EQ(m.key, c.key) << Gamepad::ButtonName(c.button);
    }
    // Checked before x is pressed: with x down first, Space would be held whatever "a" did. "a"
    // then stays down, so it is x that makes the difference.
    pad().SetVirtualButton(a, true);
    Drain();
    EXPECT_FALSE(Held(scan::kSpace)) << "A no longer fires";
    pad().SetVirtualButton(x, true);
    Drain();
    EXPECT_TRUE(Held(scan::kSpace)) << "X fires";
    EXPECT_EQ(Gamepad::ButtonName(x), "x");
    // Numbers below and above the range of buttons give an empty name.
    EXPECT_EQ(Gamepad::ButtonName(-3), "");
    EXPECT_EQ(Gamepad::ButtonName(999), "");
}

// Builds the event SDL would send for a first press, with the key symbol looked up from the scan
// code in the current layout. A caller that wants a repeat sets key.repeat itself.
SDL_Event KeyDownEvent(SDL_Scancode code, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(GamepadTest, KeyMessagesFollowTheBindings) {
    struct Case {
        SDL_Scancode code;
        Uint16 mod;
        VirtualKey expected;
    };
    const Case defaults[] = {
        {SDL_SCANCODE_UP, 0, VirtualKey::kUp},
        {SDL_SCANCODE_KP_8, 0, VirtualKey::kUp},  // keypad arrows without Num Lock
        {SDL_SCANCODE_KP_8, KMOD_NUM, VirtualKey::kOther},
        {SDL_SCANCODE_KP_2, 0, VirtualKey::kDown},
        {SDL_SCANCODE_KP_ENTER, 0, VirtualKey::kReturn},
        {SDL_SCANCODE_ESCAPE, 0, VirtualKey::kEscape},
        {SDL_SCANCODE_P, 0, VirtualKey::kPause},
        {SDL_SCANCODE_PAUSE, 0, VirtualKey::kPause},
        {SDL_SCANCODE_F12, 0, VirtualKey::kScreenshot},
        {SDL_SCANCODE_A, 0, VirtualKey::kOther},
    };
    // Generic because the two tables differ in length and so in type. One event is pushed and
    // drained at a time, and exactly one key is expected for it: a key without a meaning still has
    // to arrive, as kOther.
    const auto expect = [this](const auto& cases) {
        for (const Case& c : cases) {
            SDL_Event e = KeyDownEvent(c.code, c.mod);
            SDL_PushEvent(&e);
            EXPECT_EQ(KeysDown(), std::vector<VirtualKey>{c.expected})
                << SDL_GetScancodeName(c.code);
        }
    };
    expect(defaults);
    // Starting from the defaults leaves the other actions their keys. Assigning a list replaces it
    // whole, which is why Return and P turn to kOther in the second table.
    KeyBindings b = KeyBindings::Defaults();
    b.keys[KeyBindings::kMenuEnter] = {SDL_SCANCODE_A};
    b.keys[KeyBindings::kPause] = {SDL_SCANCODE_F5};
    events.SetBindings(b);
    const Case remapped[] = {
        {SDL_SCANCODE_A, 0, VirtualKey::kReturn},
        {SDL_SCANCODE_RETURN, 0, VirtualKey::kOther},
        {SDL_SCANCODE_F5, 0, VirtualKey::kPause},
        {SDL_SCANCODE_P, 0, VirtualKey::kOther},
    };
    expect(remapped);
    // Held down, the menu keys repeat as the desktop repeats them; pause and screenshot do not.
    const std::pair<SDL_Scancode, std::vector<VirtualKey>> repeats[] = {
        {SDL_SCANCODE_UP, {VirtualKey::kUp}}, {SDL_SCANCODE_F5, {}}, {SDL_SCANCODE_F12, {}}};
    // The remapped bindings are still in force here, so F5 stands for pause in this list.
    for (const auto& [code, expected] : repeats) {
        SDL_Event e = KeyDownEvent(code);
        e.key.repeat = 1;
        SDL_PushEvent(&e);
        EXPECT_EQ(KeysDown(), expected) << SDL_GetScancodeName(code);
    }
}

TEST_F(GamepadTest, KeyDownsCarryTheKeyItselfAndTheSteeringKeysGiveLeftAndRight) {
    struct Case {
        SDL_Scancode code;
        Uint16 mod;
        VirtualKey expected;
    };
    // The scan code is the key's own, Num Lock or not, so that the pause menu binds the key
    // that was pressed.
    const Case cases[] = {{SDL_SCANCODE_LEFT, 0, VirtualKey::kLeft},
                          {SDL_SCANCODE_RIGHT, 0, VirtualKey::kRight},
                          {SDL_SCANCODE_KP_4, 0, VirtualKey::kLeft},
                          {SDL_SCANCODE_KP_6, KMOD_NUM, VirtualKey::kRight},
                          {SDL_SCANCODE_KP_8, 0, VirtualKey::kUp},
                          {SDL_SCANCODE_J, 0, VirtualKey::kOther}};
    for (const Case& c : cases) {
        SDL_Event e = KeyDownEvent(c.code, c.mod);
        SDL_PushEvent(&e);
        const std::vector<Message> m = Drain();
        ASSERT_EQ(m.size(), 1u) << SDL_GetScancodeName(c.code);
        // Keypad 6 is Right with Num Lock on, whereas the test before this one has keypad 8 give
        // kOther in that state. Num Lock takes the meaning from the menu's keypad keys, not from
        // the steering ones.
        EXPECT_EQ(m[0].key, c.expected) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(m[0].scanCode, c.code) << SDL_GetScancodeName(c.code);
        // The counterpart of the scan code -1 in a pad's messages: no button was involved.
        EXPECT_EQ(m[0].padButton, -1);
    }
    // Bound elsewhere, an arrow stops being Left: the message follows the bindings.
    KeyBindings b = KeyBindings::Defaults();
    b.keys[KeyBindings::kLeft] = {SDL_SCANCODE_J};
    events.SetBindings(b);
    // KeyMessage() is asked directly with the bindings, so no event has to be pushed or drained.
    EXPECT_EQ(KeyMessage(SDL_SCANCODE_J, b), VirtualKey::kLeft);
    EXPECT_EQ(KeyMessage(SDL_SCANCODE_LEFT, b), VirtualKey::kOther);
    // An injected key carries the scan code it was given.
    events.InjectKeyDown(VirtualKey::kReturn, SDL_SCANCODE_RETURN);
    const std::vector<Message> injected = Drain();
    ASSERT_EQ(injected.size(), 1u);
    EXPECT_EQ(injected[0].scanCode, SDL_SCANCODE_RETURN);
    // Keypad Enter has to come back as itself and not as the main Return key.
    EXPECT_EQ(SdlFromScanCode(ScanCodeFromSdl(SDL_SCANCODE_KP_ENTER)), SDL_SCANCODE_KP_ENTER);
    // Codes that stand for no SDL key give -1, at both ends of the byte range.
    EXPECT_EQ(SdlFromScanCode(0), -1);
    EXPECT_EQ(SdlFromScanCode(255), -1);
}

TEST(KeyBindingsTest, TheSnapshotHoldsTheGameKeysOfTheBoundKeysOnly) {
    // Laid out like SDL's keyboard state: one byte for each SDL scan code, 1 for pressed. The
    // snapshot uses other numbers and 0x80 for held, and FillSnapshot() translates between them.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> state{};
    const auto snapshot = [&state](const KeyBindings& b) {
        // A zeroed array for every call, so a key held in an earlier snapshot cannot show up in a
        // later one.
        std::array<std::uint8_t, 256> keys{};
        FillSnapshot(state.data(), static_cast<int>(state.size()), b, keys);
        return keys;
    };
    state[SDL_SCANCODE_LEFT] = 1;
    state[SDL_SCANCODE_KP_6] = 1;
    state[SDL_SCANCODE_A] = 1;
    state[SDL_SCANCODE_Q] = 1;
    const auto plain = snapshot(KeyBindings::Defaults());
    EXPECT_EQ(plain[scan::kLeft], 0x80);
    EXPECT_EQ(plain[scan::kRight], 0x80);  // keypad 6 steers right
    EXPECT_EQ(plain[30], 0x80);            // A under its own code
    // Q is down too, but it is not a fire key by default.
    EXPECT_EQ(plain[scan::kSpace], 0);

    KeyBindings b = KeyBindings::Defaults();
    b.keys[KeyBindings::kLeft] = {SDL_SCANCODE_A};
    b.keys[KeyBindings::kFire] = {SDL_SCANCODE_Q};
    // An empty list leaves the action without any key.
    b.keys[KeyBindings::kRight] = {};
    // A is let go while the left arrow stays down, so a Left in the next snapshot could come from
    // nothing but the arrow's old binding.
    state[SDL_SCANCODE_A] = 0;
    const auto moved = snapshot(b);
    EXPECT_EQ(moved[scan::kLeft], 0) << "the arrow no longer steers";
    EXPECT_EQ(moved[scan::kRight], 0);
    // Keypad 6 is still pressed in state. Once unbound it shows neither as Right nor under its own
    // keypad code.
    EXPECT_EQ(moved[scan::kPad6], 0);
    EXPECT_EQ(moved[scan::kSpace], 0x80) << "Q fires";
    state[SDL_SCANCODE_A] = 1;
    EXPECT_EQ(snapshot(b)[scan::kLeft], 0x80);
    // Names round-trip through SDL's.
    EXPECT_EQ(KeyFromName("keypad 4"), SDL_SCANCODE_KP_4);
    EXPECT_EQ(KeyName(KeyFromName("Space")), "Space");
    EXPECT_EQ(KeyFromName("Nosuchkey"), -1);
    EXPECT_EQ(KeyFromName(""), -1);
    // The length of 6 takes in the zero byte. Code that read the text as a C string would stop
    // there and accept the name "A"; the button name in the next check is the same trap.
    EXPECT_EQ(KeyFromName(std::string_view("A\0junk", 6)), -1);
    EXPECT_EQ(Gamepad::ButtonFromName(std::string_view("a\0b", 3)), -1);
    EXPECT_EQ(Gamepad::AxisFromName("leftx"), 0);
    EXPECT_EQ(Gamepad::AxisFromName(std::string(40, 'x')), -1);
}

}  // namespace
}  // namespace orbelune
