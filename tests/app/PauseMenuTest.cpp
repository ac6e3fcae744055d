/*
 * Feeds the pause menu one input at a time and checks the page, the chosen entry, the returned
 * result and the panel to show. A menu works on the Settings it was given, so changes are read
 * back from that object. Handle does nothing until Open is called; after that its result says
 * whether to stay, resume, save or quit, and which setting changed. MenuInputFrom, tested last,
 * turns window messages into such inputs, and does so differently while a row waits for a key.
 */
#include "app/PauseMenu.h"

#include <gtest/gtest.h>

namespace orbelune {
namespace {

constexpr int kJ = 13, kReturn = 40, kF12 = 69, kLeft = 80;  // SDL scan codes
constexpr int kX = 2, kY = 3;                                // SDL's controller buttons

using In = MenuInput;
using Action = PauseMenu::Action;
using Change = PauseMenu::Change;

// A code of -1 means none; only kKey and kButton inputs are given one here.
In Input(MenuInput::Kind kind, int code = -1) {
    return In{kind, code};
}

// One input and what must hold after it. Page and entry are compared only while the action is
// kStay, so in a row that leaves the menu they merely tell where it stood.
struct Step {
    MenuInput::Kind input;
    MenuPage page;
    int entry;
    Action action = Action::kStay;
};

void Walk(PauseMenu& menu, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PauseMenu::Result r = menu.Handle(Input(steps[i].input));
        EXPECT_EQ(r.action, steps[i].action) << "step " << i;
        if (r.action == Action::kStay) {
            EXPECT_EQ(menu.Page(), steps[i].page) << "step " << i;
            EXPECT_EQ(menu.Entry(), steps[i].entry) << "step " << i;
        }
    }
}

TEST(PauseMenu, UpDownEnterAndBackWalkThePages) {
    Settings settings;
    PauseMenu menu(settings);
    EXPECT_EQ(menu.Handle(Input(In::kEnter)).action, Action::kStay) << "closed, it does nothing";
    EXPECT_EQ(menu.Page(), MenuPage::kClosed);
    menu.Open();
    EXPECT_EQ(menu.Page(), MenuPage::kTop);
    // The first page has entries 0 to 2 and does not wrap at either end. The question opens on NO,
    // entry 0, and both NO and Back return to the entry that led there, here 2.
    Walk(menu, {
                   {In::kUp, MenuPage::kTop, 0},  // stops at the first entry
                   {In::kDown, MenuPage::kTop, 1},
                   {In::kDown, MenuPage::kTop, 2},
                   {In::kDown, MenuPage::kTop, 2},  // and at the last
                   {In::kEnter, MenuPage::kConfirmQuit, 0},
                   {In::kEnter, MenuPage::kTop, 2},  // NO
                   {In::kEnter, MenuPage::kConfirmQuit, 0},
                   {In::kDown, MenuPage::kConfirmQuit, 1},
                   {In::kBack, MenuPage::kTop, 2},
                   {In::kUp, MenuPage::kTop, 1},
                   {In::kEnter, MenuPage::kOptions, 0},
                   {In::kBack, MenuPage::kTop, 1},
                   {In::kEnter, MenuPage::kOptions, 0},
               });
    // Options opened on entry 0, so seven steps down reach entry 7, KEYS.
    for (int i = 0; i < 7; ++i) {
        menu.Handle(Input(In::kDown));
    }
    // Back undoes one level at a time: from waiting to the key rows, and from there to entry 7 of
    // the options. Entry 9 is BACK and returns to entry 1 of the first page.
    Walk(menu, {
                   {In::kEnter, MenuPage::kKeys, 0},
                   {In::kEnter, MenuPage::kWaitForKey, 0},
                   {In::kUp, MenuPage::kWaitForKey, 0},  // waiting, it only takes a key
                   {In::kBack, MenuPage::kKeys, 0},
                   {In::kBack, MenuPage::kOptions, 7},
                   {In::kDown, MenuPage::kOptions, 8},
                   {In::kDown, MenuPage::kOptions, 9},
                   {In::kEnter, MenuPage::kTop, 1},  // BACK
                   {In::kPause, MenuPage::kTop, 1, Action::kResume},
               });
    // Leaving: RESUME, Back on the first page, the pause key anywhere, YES on the question.
    const std::vector<std::vector<Step>> ways = {
        {{In::kEnter, MenuPage::kTop, 0, Action::kResume}},
        {{In::kBack, MenuPage::kTop, 0, Action::kResume}},
        {{In::kDown, MenuPage::kTop, 1},
         {In::kEnter, MenuPage::kOptions, 0},
         {In::kPause, MenuPage::kOptions, 0, Action::kResume}},
        {{In::kDown, MenuPage::kTop, 1},
         {In::kDown, MenuPage::kTop, 2},
         {In::kEnter, MenuPage::kConfirmQuit, 0},
         {In::kDown, MenuPage::kConfirmQuit, 1},
         {In::kEnter, MenuPage::kConfirmQuit, 1, Action::kQuitToTitle}},
    };
    for (const auto& way : ways) {
        // Open starts again at entry 0 of the first page, wherever the last walk ended, and the
        // first step of each way counts on it.
        menu.Open();
        Walk(menu, way);
    }
}

// The options page with `entry` chosen.
PauseMenu AtOption(Settings& settings, int entry) {
    // The menu is returned but the settings stay the caller's and must outlive it, since the menu
    // goes on reading and changing them.
    PauseMenu menu(settings);
    menu.Open();
    menu.Handle(Input(In::kDown));
    menu.Handle(Input(In::kEnter));
    for (int i = 0; i < entry; ++i) {
        menu.Handle(Input(In::kDown));
    }
    return menu;
}

TEST(PauseMenu, LeftAndRightChangeEachOptionWithinItsRange) {
    struct Case {
        int entry;
        std::vector<MenuInput::Kind> inputs;
        Change change;  // of the last input
        std::function<bool(const Settings&)> holds;
    };
    // A volume moves by 10, so two steps left from 100 give 80. At the upper end a step right
    // leaves 100 but is still reported as a change. The dead zone moves by 5, from 25 to 30. The
    // scale starts unset, is 2 after two steps right, and is unset again after one step right and
    // one left. Enter on a volume and Left on KEYS change nothing.
    const std::vector<Case> cases = {
        {0,
         {In::kLeft, In::kLeft},
         Change::kMusic,
         [](const Settings& s) { return s.musicVolume == 80; }},
        {0, {In::kRight}, Change::kMusic, [](const Settings& s) { return s.musicVolume == 100; }},
        {1, std::vector<MenuInput::Kind>(12, In::kLeft), Change::kEffects,
         [](const Settings& s) { return s.effectsVolume == 0; }},
        {2,
         {In::kLeft},
         Change::kFullscreen,
         [](const Settings& s) { return s.fullscreen == false; }},
        {2,
         {In::kEnter, In::kRight},
         Change::kFullscreen,
         [](const Settings& s) { return s.fullscreen == true; }},
        {3,
         {In::kRight, In::kRight},
         Change::kScale,
         [](const Settings& s) { return s.scale == 2; }},
        {3, {In::kRight, In::kLeft}, Change::kScale, [](const Settings& s) { return !s.scale; }},
        {3, std::vector<MenuInput::Kind>(20, In::kRight), Change::kScale,
         [](const Settings& s) { return s.scale == kMaxWindowScale; }},
        {4,
         {In::kEnter},
         Change::kIntegerScale,
         [](const Settings& s) { return s.integerScale == true; }},
        {5, {In::kRight}, Change::kDeadZone, [](const Settings& s) { return s.deadZone == 30; }},
        {5, std::vector<MenuInput::Kind>(20, In::kRight), Change::kDeadZone,
         [](const Settings& s) { return s.deadZone == kMaxDeadZone; }},
        {6, {In::kEnter}, Change::kKeepGames, [](const Settings& s) { return s.keepGames; }},
        {6,
         {In::kRight, In::kLeft},
         Change::kKeepGames,
         [](const Settings& s) { return !s.keepGames; }},
        {0, {In::kEnter}, Change::kNothing, [](const Settings& s) { return s.musicVolume == 100; }},
        {7, {In::kLeft}, Change::kNothing, [](const Settings& s) { return s.deadZone == 25; }},
    };
    for (const Case& c : cases) {
        Settings settings;
        PauseMenu menu = AtOption(settings, c.entry);
        PauseMenu::Result r;
        for (const MenuInput::Kind input : c.inputs) {
            r = menu.Handle(Input(input));
        }
        EXPECT_EQ(r.change, c.change) << "entry " << c.entry;
        EXPECT_EQ(r.tick, c.change != Change::kNothing) << "heard as it changes: " << c.entry;
        EXPECT_TRUE(c.holds(settings)) << "entry " << c.entry;
        EXPECT_EQ(menu.Page(), MenuPage::kOptions);
    }
    Settings settings;
    PauseMenu menu = AtOption(settings, 8);
    EXPECT_EQ(menu.Handle(Input(In::kEnter)).action, Action::kSave);
}

TEST(PauseMenu, AKeysRowWaitsForAKeyOrAButtonAndSaysWhatHappened) {
    Settings settings;
    PauseMenu menu = AtOption(settings, 7);
    menu.Handle(Input(In::kEnter));  // KEYS
    for (int i = 0; i < 4; ++i) {
        menu.Handle(Input(In::kDown));  // FIRE
    }
    menu.Handle(Input(In::kEnter));
    ASSERT_TRUE(menu.Waiting());
    EXPECT_EQ(menu.View().hint, "PRESS A KEY OR A BUTTON - ESCAPE CANCELS");
    EXPECT_EQ(menu.View().rows[4].columns[1], "PRESS A KEY");
    // Refused: still waiting, and saying why.
    EXPECT_EQ(menu.Handle(Input(In::kKey, kF12)).change, Change::kNothing);
    // A refused key must not end the waiting; the next key is still taken for this row.
    EXPECT_TRUE(menu.Waiting());
    EXPECT_EQ(menu.View().note, "F12 TAKES SCREENSHOTS");
    EXPECT_TRUE(menu.View().noteWarns);
    EXPECT_EQ(menu.Handle(Input(In::kKey, kLeft)).change, Change::kKeys);
    EXPECT_EQ(menu.Page(), MenuPage::kKeys);
    EXPECT_EQ(menu.View().note, "FIRE IS NOW LEFT");
    EXPECT_FALSE(menu.View().noteWarns);
    EXPECT_EQ(settings.bindings.keys[KeyBindings::kFire], std::vector<int>{kLeft});
    // The two rows trade keys, so that no key both steers and fires: fire gets the left arrow,
    // while LEFT keeps keypad 4 and receives the space bar.
    EXPECT_EQ(menu.View().rows[0].columns[1], "SPACE, KEYPAD 4") << "left took fire's key";
    // The same row again, with a button.
    menu.Handle(Input(In::kEnter));
    EXPECT_EQ(menu.Handle(Input(In::kButton, kY)).change, Change::kButtons);
    EXPECT_EQ(settings.padBindings.buttons[PadBindings::kFire], std::vector<int>{kY});
    EXPECT_EQ(menu.View().note, "FIRE IS NOW BUTTON Y");
    EXPECT_EQ(menu.View().rows[4].columns[2], "Y");
    // Pause refuses a menu key; Escape leaves it as it was.
    menu.Handle(Input(In::kDown));
    menu.Handle(Input(In::kEnter));
    EXPECT_EQ(menu.View().hint, "PRESS A KEY OR A BUTTON - ESCAPE CANCELS");
    menu.Handle(Input(In::kKey, kReturn));
    EXPECT_EQ(menu.View().note, "RETURN IS A MENU KEY");
    // Back while waiting only cancels: the menu returns to the key rows, and the note of the
    // refusal gives way to this outcome.
    menu.Handle(Input(In::kBack));
    EXPECT_EQ(menu.Page(), MenuPage::kKeys);
    EXPECT_EQ(menu.View().note, "NOTHING CHANGED");
    EXPECT_EQ(settings.bindings.keys[KeyBindings::kPause],
              KeyBindings::Defaults().keys[KeyBindings::kPause]);
    // The first page names the pause key and button as they now are.
    menu.Handle(Input(In::kEnter));
    // The menu still stands on the pause row after the cancel, so X goes to pause. The first page
    // builds its hint from the bindings and therefore names X in place of START.
    menu.Handle(Input(In::kButton, kX));
    menu.Open();
    EXPECT_EQ(menu.View().hint, "PRESS P OR X TO GO ON");
    // A steering row takes no button.
    PauseMenu steering = AtOption(settings, 7);
    // The first Enter opens the key rows, the second makes row 0, LEFT, wait.
    steering.Handle(Input(In::kEnter));
    steering.Handle(Input(In::kEnter));  // LEFT
    EXPECT_EQ(steering.View().hint, "PRESS A KEY - ESCAPE CANCELS");
    steering.Handle(Input(In::kButton, kX));
    EXPECT_TRUE(steering.Waiting());
    EXPECT_EQ(steering.View().note, "THE D-PAD AND THE STICK STEER");
    steering.Handle(Input(In::kKey, kJ));
    EXPECT_EQ(settings.bindings.keys[KeyBindings::kLeft], std::vector<int>{kJ});
}

TEST(PauseMenu, TheViewShowsThePageAndTheChosenEntry) {
    Settings settings;
    settings.musicVolume = 70;
    settings.scale = 3;
    PauseMenu menu = AtOption(settings, 0);
    const MenuPanel options = menu.View();
    EXPECT_EQ(options.title, "OPTIONS");
    ASSERT_EQ(options.rows.size(), 10u);
    EXPECT_EQ(options.rows[6].columns, (std::vector<std::string>{"KEEP GAMES", "NO"}));
    // The chosen row shows its value between arrows; the scale below, not chosen, shows it bare.
    EXPECT_EQ(options.rows[0].columns[1], "< 70% >");
    EXPECT_TRUE(options.rows[0].selected);
    EXPECT_EQ(options.rows[3].columns[1], "3");
    EXPECT_FALSE(options.rows[3].selected);
    menu.Open();
    const MenuPanel top = menu.View();
    EXPECT_EQ(top.title, "PAUSED");
    EXPECT_EQ(top.rows[2].columns[0], "QUIT TO TITLE");
    EXPECT_EQ(top.hint, "PRESS P OR START TO GO ON");
}

TEST(MenuInput, MessagesMeanWhatTheirKeyOrButtonMeans) {
    // A scan code of -1 stands for a direction that came from no key, such as the stick.
    const auto key = [](VirtualKey k, int scan = -1) {
        Message m;
        m.key = k;
        m.scanCode = scan;
        return m;
    };
    // A button may arrive as kPadButton or as a key-down that carries both the key it stands for
    // and the button's number; the cases use both forms.
    const auto button = [](int b, Message::Kind kind = Message::kPadButton,
                           VirtualKey k = VirtualKey::kOther) {
        Message m;
        m.kind = kind;
        m.key = k;
        m.padButton = b;
        return m;
    };
    struct Case {
        Message message;
        bool waiting;
        MenuInput::Kind kind;
        int code;
    };
    // The same Up message means kUp normally but kKey with code 82 while waiting, so an arrow can
    // be bound. B means Back normally and is a button to bind while waiting; the Back button and
    // Escape still cancel, so a row can be left unchanged. The stick has no code to bind and gives
    // kNone.
    const Case cases[] = {
        {key(VirtualKey::kUp, 82), false, In::kUp, -1},
        {key(VirtualKey::kRight, 79), false, In::kRight, -1},
        {key(VirtualKey::kReturn, 40), false, In::kEnter, -1},
        {key(VirtualKey::kEscape, 41), false, In::kBack, -1},
        {key(VirtualKey::kPause, 19), false, In::kPause, -1},
        {key(VirtualKey::kOther, kJ), false, In::kNone, -1},
        {button(PadBindings::kA), false, In::kEnter, -1},
        {button(PadBindings::kB), false, In::kBack, -1},
        {button(PadBindings::kDpadLeft), false, In::kLeft, -1},
        {button(PadBindings::kStart, Message::kKeyDown, VirtualKey::kStart), false, In::kPause, -1},
        {button(PadBindings::kDpadDown, Message::kKeyDown, VirtualKey::kDown), false, In::kDown,
         -1},
        {button(kX), false, In::kNone, -1},
        {key(VirtualKey::kDown), false, In::kDown, -1},  // the stick pushed down
        // Waiting: every key and button is one to bind, but Escape and Back cancel.
        {key(VirtualKey::kUp, 82), true, In::kKey, 82},
        {key(VirtualKey::kPause, 19), true, In::kKey, 19},
        {key(VirtualKey::kEscape, 41), true, In::kBack, -1},
        {button(PadBindings::kB), true, In::kButton, PadBindings::kB},
        {button(PadBindings::kBack, Message::kKeyDown, VirtualKey::kEscape), true, In::kBack, -1},
        {key(VirtualKey::kDown), true, In::kNone, -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const MenuInput in = MenuInputFrom(cases[i].message, cases[i].waiting);
        EXPECT_EQ(in.kind, cases[i].kind) << "case " << i;
        // Other kinds carry no code, so the -1 in those rows is not checked.
        if (cases[i].kind == In::kKey || cases[i].kind == In::kButton) {
            EXPECT_EQ(in.code, cases[i].code) << "case " << i;
        }
    }
    // A window activation is neither a key nor a button, so it must not move the menu.
    Message focus;
    focus.kind = Message::kActivate;
    EXPECT_EQ(MenuInputFrom(focus, false).kind, In::kNone);
}

}  // namespace
}  // namespace orbelune
