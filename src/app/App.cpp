#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "app/KeptGames.h"
#include "app/ReplaySource.h"
#include "app/Screenshots.h"
#include "app/SettingsSave.h"
#include "app/Text.h"
#include "data/DataDigest.h"
#include "game/ShipMoves.h"
#include "gfx/MenuPanel.h"
#include "platform/browser/Browser.h"
#include "platform/image/Png.h"
#include "platform/image/PngReader.h"
#include "sound/SoundEffect.h"

namespace orbelune {

namespace {

VideoOptions VideoFrom(const Options& o) {
    VideoOptions v;
    v.headless = o.headless;
    v.fullscreen = !o.windowed;
    v.scale = o.scale;
    v.integerScale = o.integerScale;
    v.fast = o.fast;
    return v;
}

// The sounds that are music (stage 1, credits, title, stage 2); the others are effects.
bool IsMusic(int n) {
    return n == sound::kStage1Music || n == sound::kCreditsMusic || n == sound::kTitleMusic ||
           n == sound::kStage2Music;
}

const char* Env(const char* name) {
    return std::getenv(name);
}

}  // namespace

App::App(Options options, DataPaths paths, Settings settings)
    : options_(std::move(options)),
      settings_(std::move(settings)),
      video_(VideoFrom(options_)),
      events_(&keys_),
      audio_(mixer_),
      game_(std::move(paths)),
      finished_(options_.recordFile, StateFolder(Env)) {
    RestoreOptions();
    game_.random.onSeed = [this](std::uint32_t seed) { recorder_.NoteSeed(seed); };
    game_.pacer.fast = options_.fast;
    if (!options_.fast) {
        game_.loadingHold = std::chrono::seconds(1);
    }
    video_.onDestroy = [this] { Shutdown(); };
    // The window as the command line left it over the file: what the menu shows and SAVE keeps.
    settings_.fullscreen = !options_.windowed;
    settings_.integerScale = options_.integerScale;
    settings_.scale = options_.scale >= 1 ? std::optional<int>(options_.scale) : std::nullopt;
}

App::~App() = default;

bool App::StartUp() {
    if (!video_.Open("Orbelune")) {
        return false;
    }
    game_.display.window = &video_;
    SetWindowIcon();
    events_.SetBindings(settings_.bindings);
    events_.GetGamepad().SetDeadZone(settings_.deadZone);
    events_.GetGamepad().SetBindings(settings_.padBindings);
    events_.GetGamepad().Open(options_.headless);
    if (!game_.display.Init(kScreenWidth, kScreenHeight, 16)) {
        return false;
    }
    if (!notice_.empty()) {
        video_.ShowMessage(notice_, "Orbelune");
        notice_.clear();
    }
    if (!game_.keyboard.Init(&keys_)) {
        video_.Destroy();
        return false;
    }
    if (options_.headless) {
        audio_.OpenVirtual();
    } else if (!audio_.OpenSdl()) {
        std::cerr << "orbelune: no sound: " << audio_.Failure() << ", playing silent\n";
    }
    game_.soundBank.Init(audio_.GetKind() == AudioDevice::Kind::kNone ? nullptr : &mixer_);
    game_.soundBank.Load(game_.paths);
    ApplySoundSettings();
    LoadStartupAssets(game_);
    game_.demo.Load(game_.File("Image\\Demo.dmo"));
    return true;
}

int App::Run() {
    if (options_.inputFile) {
        InputScript script = LoadInputScript(*options_.inputFile);
        if (!script.error.empty()) {
            std::cerr << "orbelune: " << script.error << "\n";
            return kExitCannotStart;
        }
        script_.emplace(std::move(script));
    }
    std::optional<ReplayPlayback> toPlay;
    if (options_.play) {
        ReplaySource source = OpenReplay(*options_.play, StateFolder(Env));
        if (!source.replay) {
            std::cerr << "orbelune: cannot play " << source.error << "\n";
            return kExitCannotStart;
        }
        toPlay.emplace(std::move(*source.replay), std::move(source.name));
    }
    if ((options_.traceFile && !trace_.Create(*options_.traceFile, std::cerr)) ||
        !finished_.CheckRecordFile(std::cerr)) {
        return kExitCannotStart;
    }
    if (!StartUp()) {
        if (!notice_.empty()) {
            std::cerr << notice_ << "\n";
        }
        FinishOutputs();
        return kExitCannotStart;
    }
    if (toPlay) {
        StartPlayback(std::move(*toPlay), true);
    }
    if (options_.frames && *options_.frames == 0) {
        video_.Destroy();
    }
    while (!quit_) {
        DeliverScript();
        Message message;
        while (!quit_ && events_.Peek(message)) {
            HandleMessage(message);
        }
        if (quit_) {
            break;
        }
        WatchGames(false);
        TakePageReplay();
        if (!active_) {
            events_.WaitWhileInactive();
            continue;
        }
        if (menu_.IsOpen()) {
            PausedPass();
        } else {
            const FrameKind kind = ChooseFrame();
            RunFrame(kind);
            AfterFrame(kind);
        }
        ++pass_;
        if (options_.frames && pass_ >= *options_.frames) {
            video_.Destroy();
        }
    }
    // The program ends in the middle of a game: a recording keeps what was played.
    if (recorder_.Recording()) {
        EndRecordedGame(GameEnd::kQuit);
    }
    if (playback_) {
        EndPlayback(true);
    }
    if (!FinishOutputs()) {
        return kExitOutputFailed;
    }
    return exitStatus_;
}

bool App::FinishOutputs() {
    const bool trace = trace_.Finish(std::cerr);
    return trace && !finished_.RecordFailed() && !screenshotFailed_;
}

void App::DeliverScript() {
    if (!script_) {
        return;
    }
    script_->Deliver(pass_, [this](const ScriptEvent& e) {
        if (e.kind != ScriptEvent::kKey) {
            DeliverPadEvent(e);
            return;
        }
        if (e.down) {
            events_.InjectKeyDown(static_cast<VirtualKey>(e.key.virtualKey),
                                  SdlFromScanCode(e.key.scanCode));
        }
        events_.SetScriptedKey(e.key.scanCode, e.down);
    });
}

void App::HandleMessage(const Message& message) {
    switch (message.kind) {
        case Message::kClose:
            video_.Destroy();
            break;
        case Message::kActivate:
            active_ = message.active;
            audio_.SetMuted(!active_);
            game_.keyboard.Activate(message.active);
            if (!active_) {
                Pause();  // a live game left in the background waits for the player
            }
            break;
        case Message::kToggleFullscreen:
            video_.ToggleFullscreen();
            if (!options_.headless) {
                settings_.fullscreen = video_.IsFullscreen();
            }
            if (menu_.IsOpen()) {
                DrawPauseMenu();
            }
            break;
        case Message::kControllerLost:
            Pause();  // the player lost their controls: the game waits for them
            break;
        case Message::kKeyDown:
            if (message.key == VirtualKey::kScreenshot) {
                SaveScreenshot();
            } else if (menu_.IsOpen()) {
                MenuMessage(message);
            } else if (game_.mode.menuActive == 1) {
                MenuChoice(message.key == VirtualKey::kStart ? VirtualKey::kReturn : message.key);
            } else {
                GameKey(message.key);
            }
            break;
        case Message::kPadButton:
            if (menu_.IsOpen()) {
                MenuMessage(message);
            }
            break;
    }
}

void App::MenuChoice(VirtualKey key) {
    if (MenuKey(game_, key)) {
        exitStatus_ = 1;  // the exit entry, without the shutdown sequence
        quit_ = true;
    }
}

// A paused game's keys go to its menu; here the game runs.
void App::GameKey(VirtualKey key) {
    if (playback_ && PlaybackKey(key)) {
        return;
    }
    if (key == VirtualKey::kPause || key == VirtualKey::kStart) {
        Pause();
    } else if (key == VirtualKey::kEscape) {
        LeaveToMenu(game_);
    }
}

// Runs as the window's destroy hook. It gives up the keyboard, the game data and the display, then
// lets the main loop end with status 0.
void App::Shutdown() {
    game_.keyboard.Release();
    ReleaseGameData(game_);
    game_.display.Release();
    quit_ = true;
    exitStatus_ = 0;
}

// menuActive is tested first. At 0, livePlay separates game from demo; otherwise creditsActive
// separates credits from menu.
FrameKind App::ChooseFrame() const {
    const GameMode& m = game_.mode;
    if (m.menuActive == 0) {
        return m.livePlay == 1 ? FrameKind::kGame : FrameKind::kDemo;
    }
    return m.creditsActive == 1 ? FrameKind::kCredits : FrameKind::kMenu;
}

void App::RunFrame(FrameKind kind) {
    // A game frame lasts 18 ms from its own start (the frame pacer), its present waits for
    // nothing; menu and credits frames run one per present, 60 a second.
    const bool gameFrame = kind == FrameKind::kGame || kind == FrameKind::kDemo;
    BrowserNoteMenu(!gameFrame);
    video_.PaceByPresents(!gameFrame);
    switch (kind) {
        case FrameKind::kGame:
            if (playback_) {
                playback_->Step(game_);
            } else {
                recorder_.Add(game_.keyboard.Poll(game_.player, game_.mode));
            }
            RunGameFrame(game_);
            break;
        case FrameKind::kDemo:
            game_.demo.Step(game_.player, game_.mode);
            RunGameFrame(game_);
            break;
        case FrameKind::kCredits:
            game_.mode.creditsActive = game_.credits.Frame();
            break;
        case FrameKind::kMenu:
            RunMenuFrame(game_);
            break;
    }
}

void App::AfterFrame(FrameKind kind) {
    const bool gameFrame = kind == FrameKind::kGame || kind == FrameKind::kDemo;
    audio_.Advance(gameFrame ? 18.0 : 1000.0 / 60.0);
    if (trace_.is_open()) {
        trace_ << TraceLine(pass_, kind, game_) << '\n';
        trace_.NoteFailure();
    }
    if (game_.display.backBuffer) {
        TakeScreenshots(*game_.display.backBuffer);
    }
    // After the trace, which shows the frame as it ran: a replay left with Escape is left here.
    if (kind == FrameKind::kGame) {
        if (playback_ && playback_->Over(game_)) {
            EndPlayback(false);
        }
        WatchGames(true);
    }
}

void App::TakeScreenshots(const Surface& picture) {
    for (const ScreenshotRequest& shot : options_.screenshots) {
        if (shot.pass != pass_) {
            continue;
        }
        std::string why;
        if (!WritePng(picture, shot.file, &why)) {
            std::cerr << "orbelune: could not write the screenshot " << shot.file << ": " << why
                      << "\n";
            screenshotFailed_ = true;
        }
    }
}

bool App::LivePlay() const {
    return game_.mode.menuActive == 0 && game_.mode.livePlay == 1;
}

void App::Pause() {
    if (menu_.IsOpen() || !LivePlay() || !game_.display.backBuffer) {
        return;
    }
    audio_.SetPaused(true);
    frozenPicture_ = std::make_unique<Surface>(*game_.display.backBuffer);
    // In the browser the page's switch may have turned keeping over since: the menu shows it.
    settings_.keepGames = BrowserKeepsGames().value_or(settings_.keepGames);
    menu_.Open();
    DrawPauseMenu();
    video_.Present(*pausePicture_);
}

void App::Resume() {
    if (!menu_.IsOpen()) {
        return;
    }
    menu_.Close();
    if (menuTick_ != nullptr) {
        menuTick_->Stop();
    }
    audio_.SetPaused(false);
}

// The menu's page over the frame the game stopped at.
void App::DrawPauseMenu() {
    pausePicture_ = std::make_unique<Surface>(*frozenPicture_);
    DrawMenuPanel(*pausePicture_, menu_.View());
}

// A pass of a paused game: no frame runs and no game time passes (the virtual sound device is
// not advanced); the menu's picture is shown again, so that it survives the window being
// redrawn. Without --fast the pass waits (asleep) for the player, at most a tenth of a second.
void App::PausedPass() {
    BrowserNoteMenu(true);  // a touch screen's ENTER and arrows work the pause menu too
    if (!options_.fast) {
        events_.WaitForMessage(100);
    }
    video_.Present(*pausePicture_);
    if (trace_.is_open()) {
        trace_ << TraceLine(pass_, FrameKind::kGame, game_, static_cast<int>(menu_.Page()),
                            menu_.Entry())
               << '\n';
        trace_.NoteFailure();
    }
    TakeScreenshots(*pausePicture_);
}

void App::MenuMessage(const Message& message) {
    const PauseMenu::Result result = menu_.Handle(MenuInputFrom(message, menu_.Waiting()));
    ApplyChange(result.change);
    if (result.tick) {
        PlayMenuTick(result.change == PauseMenu::Change::kMusic ? settings_.musicVolume
                                                                : settings_.effectsVolume);
    }
    switch (result.action) {
        case PauseMenu::Action::kResume:
            Resume();
            return;
        case PauseMenu::Action::kQuitToTitle:
            Resume();
            LeaveToMenu(game_);
            return;
        case PauseMenu::Action::kSave:
            SaveFromMenu();
            break;
        case PauseMenu::Action::kStay:
            break;
    }
    DrawPauseMenu();
}

// Every option takes effect as it changes.
void App::ApplyChange(PauseMenu::Change change) {
    using Change = PauseMenu::Change;
    switch (change) {
        case Change::kMusic:
        case Change::kEffects:
            ApplySoundSettings();
            break;
        case Change::kFullscreen:
            if (video_.IsFullscreen() != settings_.fullscreen.value_or(true)) {
                video_.ToggleFullscreen();
            }
            break;
        case Change::kScale:
            video_.SetWindowScale(settings_.scale.value_or(0));
            break;
        case Change::kIntegerScale:
            video_.SetIntegerScale(settings_.integerScale.value_or(false));
            break;
        case Change::kDeadZone:
            events_.GetGamepad().SetDeadZone(settings_.deadZone);
            break;
        case Change::kKeys:
            events_.SetBindings(settings_.bindings);
            break;
        case Change::kButtons:
            events_.GetGamepad().SetBindings(settings_.padBindings);
            break;
        case Change::kKeepGames:
            BrowserSetKeepGames(settings_.keepGames);
            break;
        case Change::kNothing:
            break;
    }
}

// The menu key sound from its start at `volume`, through the paused game's held sounds; a copy
// of the bank's own buffer, so the game's sound stays where the game left it.
void App::PlayMenuTick(int volume) {
    SoundEffect* effect = game_.soundBank.effects[sound::kMenuKey].get();
    if (menuTick_ == nullptr && effect != nullptr && !effect->buffers.empty() &&
        effect->buffers.front() != nullptr) {
        menuTick_ =
            SoundBuffer(mixer_.Duplicate(effect->buffers.front().get()), ReleaseToMixer{&mixer_});
        if (menuTick_ != nullptr) {
            menuTick_->PlayThroughHold(true);
        }
    }
    if (menuTick_ == nullptr) {
        return;
    }
    menuTick_->Stop();
    menuTick_->SetPosition(0);
    menuTick_->SetVolume(volume);
    menuTick_->Play(false);
}

// SAVE: the settings file written whole (and, in a page, kept in the browser's storage); what
// happened is said in the menu and on standard error.
void App::SaveFromMenu() {
    const std::string file = settingsFile_.string();
    std::string why;
    if (!SaveSettings(settingsFile_, settings_, &why)) {
        std::cerr << "orbelune: could not save the settings" << (file.empty() ? "" : " to " + file)
                  << ": " << why << "\n";
        menu_.SetNote("NOT SAVED: " + Upper(why), true);
        return;
    }
    if (!BrowserSyncSettings()) {
        std::cerr << "orbelune: the browser did not keep the settings saved to " << file << "\n";
        menu_.SetNote("NOT KEPT BY THE BROWSER", true);
        return;
    }
    std::cerr << "orbelune: settings saved to " << file << "\n";
    menu_.SetNote("SAVED");
}

void App::DeliverPadEvent(const ScriptEvent& e) {
    Gamepad& pad = events_.GetGamepad();
    bool ok = true;
    switch (e.kind) {
        case ScriptEvent::kPadPlug:
            ok = pad.PlugVirtual();
            break;
        case ScriptEvent::kPadUnplug:
            pad.UnplugVirtual();
            break;
        case ScriptEvent::kPadButton:
            ok = pad.SetVirtualButton(e.padControl, e.down);
            break;
        case ScriptEvent::kPadAxis:
            ok = pad.SetVirtualAxis(e.padControl, e.axisValue);
            break;
        // Keys are handled in DeliverScript and do not get here; the case only completes the
        // switch.
        case ScriptEvent::kKey:
            break;
    }
    // A script may hold many controller events, so the message is printed for the first failure
    // alone.
    if (!ok && !padWarned_) {
        padWarned_ = true;
        std::cerr << "orbelune: the scripted controller is not available\n";
    }
}

// The game's own 640 x 480 picture, as the last frame left it (never the pause menu).
void App::SaveScreenshot() {
    if (!game_.display.backBuffer) {
        return;
    }
    const std::filesystem::path folder = ScreenshotFolder(Env);
    std::error_code ec;
    if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
        std::cerr << "orbelune: no folder for screenshots"
                  << (folder.empty() ? "" : " (" + folder.string() + ")") << "\n";
        return;
    }
    const std::filesystem::path file = NextScreenshotFile(folder, std::time(nullptr));
    if (file.empty() || !WritePng(*game_.display.backBuffer, file)) {
        std::cerr << "orbelune: cannot write a screenshot in " << folder.string() << "\n";
        return;
    }
    std::cerr << "orbelune: screenshot saved to " << file.string() << "\n";
    BrowserOfferDownload(file.string());
}

void App::ApplySoundSettings() {
    for (int n = 0; n < kSoundTableSize; ++n) {
        // Table slots without a sound are null, as may be single buffers of an effect, so both are
        // checked before use.
        const SoundEffect* effect = game_.soundBank.effects[n].get();
        if (effect == nullptr) {
            continue;
        }
        const int volume = IsMusic(n) ? settings_.musicVolume : settings_.effectsVolume;
        for (const SoundBuffer& buffer : effect->buffers) {
            if (buffer != nullptr) {
                buffer->SetVolume(volume);
            }
        }
    }
}

// The icon the install puts in the desktop's theme, found beside the program: installed
// (bin/../share/icons) or in the build tree (icons/).
void App::SetWindowIcon() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The icon is optional: if the program's own path cannot be read, the window simply goes
    // without one.
    if (ec) {
        return;
    }
    const std::filesystem::path theme = "hicolor/64x64/apps/org.orbelune.Orbelune.png";
    for (const auto& icon :
         {exe.parent_path() / "../share/icons" / theme, exe.parent_path() / "icons" / theme}) {
        ArgbPicture picture;
        if (ReadPng(icon, 256, picture)) {
            video_.SetIcon(picture.width, picture.height, picture.pixels);
            return;
        }
    }
}

// --- replays and kept games ---

// The options the command line gave the game; a replay plays with its own and gives these back.
void App::RestoreOptions() {
    game_.random.fixedSeed.reset();
    if (options_.seed) {
        game_.random.fixedSeed = static_cast<std::uint32_t>(*options_.seed);
    }
    game_.random.givenSeeds.clear();
    game_.player.invincible = options_.invincible;
    game_.startStage = options_.startStage;
    game_.pacer.frame = FramePacer::kGameFrame;
}

// A live game starts and ends here: after the window messages (a game started or left from the
// keyboard) and after each game frame (a game over, stage 2 cleared).
void App::WatchGames(bool afterFrame) {
    if (playback_) {
        return;  // a game played again is not recorded again
    }
    if (recorder_.Recording() && (game_.gamesStarted != recordedGame_ || !LivePlay())) {
        GameEnd end = GameEnd::kEscape;
        if (afterFrame && game_.mode.menuActive == 1) {
            end = EndOfFinishedGame(game_);
        }
        EndRecordedGame(end);
    }
    if (!recorder_.Recording() && LivePlay() && game_.gamesStarted != recordedGame_) {
        recordedGame_ = game_.gamesStarted;
        recorder_.Begin(game_, PlayedNow());
    }
}

void App::EndRecordedGame(GameEnd end) {
    std::optional<Replay> replay = recorder_.Finish(end, game_);
    if (!replay) {
        Say("the game ran past the " + std::to_string(kMaxReplayFrames) +
            " frames a replay holds; it is not recorded");
        return;
    }
    replay->data = DataDigest();
    finished_.Finished(*replay, BrowserKeepsGames().value_or(settings_.keepGames), std::cerr);
}

const std::string& App::DataDigest() {
    if (dataDigest_.empty()) {
        dataDigest_ = DigestText(DigestGameData(game_.paths));
    }
    return dataDigest_;
}

void App::StartPlayback(ReplayPlayback playback, bool endsProgram) {
    if (playback.replay().data != DataDigest()) {
        Say(playback.name() + " was recorded on other data (data " + playback.replay().data +
            ", here " + DataDigest() + "); it may not play back as recorded");
    }
    Resume();
    playback_.emplace(std::move(playback));
    playbackEndsProgram_ = endsProgram;
    playback_->Start(game_);
    if (playback_->Over(game_)) {
        EndPlayback(false);  // a game left before its first frame
    }
}

void App::EndPlayback(bool stopped) {
    const bool differs = !stopped && !playback_->Matched();
    Say(playback_->Verdict(stopped));
    playback_.reset();
    Resume();
    RestoreOptions();
    if (game_.mode.menuActive == 0) {
        LeaveToMenu(game_);
    }
    recordedGame_ = game_.gamesStarted;
    if (playbackEndsProgram_ && !quit_) {
        video_.Destroy();
        exitStatus_ = differs ? kExitReplayDiffers : 0;
    }
}

// Escape ends a replay, F runs it four times as fast or at its own speed again; P pauses it as
// it pauses a game.
bool App::PlaybackKey(VirtualKey key) {
    if (key == VirtualKey::kFaster) {
        const auto normal = FramePacer::kGameFrame;
        game_.pacer.frame = game_.pacer.frame == normal ? normal / 4 : normal;
        return true;
    }
    if (key == VirtualKey::kEscape) {
        EndPlayback(true);
        return true;
    }
    return false;
}

// A replay the page was handed plays from the title menu or the demo; during a game it waits.
void App::TakePageReplay() {
    const GameMode& m = game_.mode;
    if (playback_ || LivePlay() || m.creditsActive == 1) {
        return;
    }
    const std::string text = BrowserTakeReplay(kMaxReplayBytes);
    if (text.empty()) {
        return;
    }
    ReplaySource source = ReplayFromText(text, "the replay");
    if (!source.replay) {
        Say("cannot play " + source.error);
        return;
    }
    StartPlayback(ReplayPlayback(std::move(*source.replay), std::move(source.name)), false);
}

void App::Say(const std::string& line) {
    if (!BrowserSay(line)) {
        std::cerr << "orbelune: " << line << "\n";
    }
}

}  // namespace orbelune
