#include "app/App.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "app/Screenshots.h"
#include "game/ShipMoves.h"
#include "gfx/Caption.h"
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

std::string Upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// "PRESS P OR START TO GO ON", naming the first key bound to pause.
std::string HowToGoOn(const KeyBindings& bindings) {
    const std::vector<int>& keys = bindings.keys[KeyBindings::kPause];
    const std::string key = keys.empty() ? "" : Upper(KeyName(keys.front())) + " OR ";
    return "PRESS " + key + "START TO GO ON";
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
      game_(std::move(paths)) {
    if (options_.seed) {
        game_.random.fixedSeed = static_cast<std::uint32_t>(*options_.seed);
    }
    game_.player.invincible = options_.invincible;
    game_.startStage = options_.startStage;
    game_.pacer.fast = options_.fast;
    if (!options_.fast) {
        game_.loadingHold = std::chrono::seconds(1);
    }
    video_.onDestroy = [this] { Shutdown(); };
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
    } else {
        audio_.OpenSdl();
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
    if ((options_.traceFile && !trace_.Create(*options_.traceFile, std::cerr)) ||
        (options_.recordFile && !record_.Create(*options_.recordFile, std::cerr))) {
        return kExitCannotStart;
    }
    if (!StartUp()) {
        if (!notice_.empty()) {
            std::cerr << notice_ << "\n";
        }
        FinishOutputs();
        return kExitCannotStart;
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
        if (!active_) {
            events_.WaitWhileInactive();
            continue;
        }
        if (paused_) {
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
    if (!FinishOutputs()) {
        return kExitOutputFailed;
    }
    return exitStatus_;
}

bool App::FinishOutputs() {
    const bool trace = trace_.Finish(std::cerr);
    const bool record = record_.Finish(std::cerr);
    return trace && record && !screenshotFailed_;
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
            events_.InjectKeyDown(static_cast<VirtualKey>(e.key.virtualKey));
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
            break;
        case Message::kControllerLost:
            Pause();  // the player lost their controls: the game waits for them
            break;
        case Message::kKeyDown:
            if (message.key == VirtualKey::kScreenshot) {
                SaveScreenshot();
            } else if (game_.mode.menuActive == 1) {
                MenuChoice(message.key == VirtualKey::kStart ? VirtualKey::kReturn : message.key);
            } else {
                GameKey(message.key);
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

void App::GameKey(VirtualKey key) {
    if (key == VirtualKey::kPause || key == VirtualKey::kStart) {
        if (paused_) {
            Resume();
        } else {
            Pause();
        }
        return;
    }
    if (key != VirtualKey::kEscape) {
        return;
    }
    Resume();  // Escape leaves a paused game as it leaves a running one
    LeaveToMenu(game_);
}

void App::Shutdown() {
    game_.keyboard.Release();
    ReleaseGameData(game_);
    game_.display.Release();
    quit_ = true;
    exitStatus_ = 0;
}

FrameKind App::ChooseFrame() const {
    const GameMode& m = game_.mode;
    if (m.menuActive == 0) {
        return m.livePlay == 1 ? FrameKind::kGame : FrameKind::kDemo;
    }
    return m.creditsActive == 1 ? FrameKind::kCredits : FrameKind::kMenu;
}

void App::RunFrame(FrameKind kind) {
    // A game frame's flip comes wherever its work ends: the gap keeps game pictures at least a
    // frame's length apart. Menu and credits pictures follow the present cap alone.
    const bool gameFrame = kind == FrameKind::kGame || kind == FrameKind::kDemo;
    BrowserNoteTitleMenu(!gameFrame);
    video_.SetMinimumFlipGap(gameFrame ? std::chrono::microseconds(18'000)
                                       : std::chrono::microseconds(0));
    switch (kind) {
        case FrameKind::kGame:
            RecordMoves();
            game_.keyboard.Poll(game_.player, game_.mode);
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

void App::RecordMoves() {
    if (!record_.is_open()) {
        return;
    }
    // The moves this poll will make, in the demo file's terms.
    const ShipMoves m = MovesFromKeys(keys_.keys, game_.player.fireReady == 1);
    record_ << recordedFrames_++ << ' ' << m.horizontal << ' ' << m.vertical << ' '
            << (m.fire ? 1 : 0) << '\n';
    record_.NoteFailure();
}

void App::AfterFrame(FrameKind kind) {
    const bool gameFrame = kind == FrameKind::kGame || kind == FrameKind::kDemo;
    audio_.Advance(gameFrame ? 18.0 : 1000.0 / 60.0);
    if (trace_.is_open()) {
        trace_ << TraceLine(pass_, kind, game_) << '\n';
        trace_.NoteFailure();
    }
    TakeScreenshots();
}

void App::TakeScreenshots() {
    for (const ScreenshotRequest& shot : options_.screenshots) {
        if (shot.pass != pass_ || !game_.display.backBuffer) {
            continue;
        }
        std::string why;
        if (!WritePng(*game_.display.backBuffer, shot.file, &why)) {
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
    if (paused_ || !LivePlay() || !game_.display.backBuffer) {
        return;
    }
    paused_ = true;
    audio_.SetPaused(true);
    pausePicture_ = std::make_unique<Surface>(*game_.display.backBuffer);
    DrawPauseCaption(*pausePicture_, HowToGoOn(settings_.bindings));
    video_.Present(*pausePicture_);
}

void App::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    audio_.SetPaused(false);
}

// A pass of a paused game: no frame runs and no game time passes (the virtual sound device is
// not advanced); the pause picture is shown again, so that it survives the window being redrawn.
// Without --fast the pass waits (asleep) for the player, at most a tenth of a second.
void App::PausedPass() {
    if (!options_.fast) {
        events_.WaitForMessage(100);
    }
    video_.Present(*pausePicture_);
    if (trace_.is_open()) {
        trace_ << TraceLine(pass_, FrameKind::kGame, game_, true) << '\n';
    }
    for (const ScreenshotRequest& shot : options_.screenshots) {
        if (shot.pass == pass_ && !WritePng(*pausePicture_, shot.file)) {
            std::cerr << "orbelune: cannot write the screenshot " << shot.file << "\n";
        }
    }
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
        case ScriptEvent::kKey:
            break;
    }
    if (!ok && !padWarned_) {
        padWarned_ = true;
        std::cerr << "orbelune: the scripted controller is not available\n";
    }
}

// The game's own 640 x 480 picture, as the last frame left it (never the pause caption).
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

}  // namespace orbelune
