#include "app/App.h"

#include <cstdio>
#include <iostream>

#include "platform/Png.h"

namespace orbelune {

namespace {

VideoOptions VideoFrom(const Options& o) {
    VideoOptions v;
    v.headless = o.headless;
    v.fullscreen = !o.windowed;
    v.scale = o.scale;
    v.fast = o.fast;
    return v;
}

bool Down(const std::array<std::uint8_t, 256>& keys, int a, int b) {
    return (keys[a] & 0x80) != 0 || (keys[b] & 0x80) != 0;
}

}  // namespace

App::App(Options options, DataPaths paths)
    : options_(std::move(options)),
      video_(VideoFrom(options_)),
      events_(&video_, &keys_),
      audio_(mixer_),
      pacer_(options_.fast),
      game_(std::move(paths)) {
    if (options_.seed) {
        game_.random.fixedSeed = static_cast<std::uint32_t>(*options_.seed);
    }
    game_.player.invincible = options_.invincible;
    game_.startStage = options_.startStage;
    game_.tickCount = [this] {
        pacer_.Start();
        return TickCount();
    };
    game_.waitFrame = [this](std::uint32_t) { pacer_.Wait(); };
    video_.onDestroy = [this] { Shutdown(); };
}

App::~App() = default;

bool App::StartUp() {
    if (!video_.Open("Orbelune")) {
        return false;
    }
    game_.display.window = &video_;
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
    LoadStartupAssets(game_);
    game_.demo.Load(game_.File("Image\\Demo.dmo"));
    return true;
}

int App::Run() {
    if (options_.inputFile) {
        std::ifstream in(*options_.inputFile);
        if (!in) {
            std::cerr << "orbelune: cannot read the input script " << *options_.inputFile << "\n";
            return kExitCannotStart;
        }
        InputScript script = ParseInputScript(in);
        if (!script.error.empty()) {
            std::cerr << "orbelune: input script " << *options_.inputFile << ", " << script.error
                      << "\n";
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
        const FrameKind kind = ChooseFrame();
        RunFrame(kind);
        AfterFrame(kind);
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
            break;
        case Message::kKeyDown:
            if (game_.mode.menuActive == 1) {
                MenuKey(message.key);
            } else {
                GameKey(message.key);
            }
            break;
    }
}

void App::MenuKey(VirtualKey key) {
    GameMode& m = game_.mode;
    SoundBank& sound = game_.soundBank;
    switch (key) {
        case VirtualKey::kUp:
            sound.Stop(7);
            sound.Play(7);
            m.menuSelection = m.menuSelection - 1 < 0 ? 0 : m.menuSelection - 1;
            m.idleFrames = 0;
            break;
        case VirtualKey::kDown:
            sound.Stop(7);
            sound.Play(7);
            m.menuSelection = m.menuSelection + 1 > 2 ? 2 : m.menuSelection + 1;
            m.idleFrames = 0;
            break;
        case VirtualKey::kReturn:
            sound.Stop(7);
            sound.Play(7);
            if (m.menuSelection == 0) {
                sound.Stop(10);
                m.menuActive = 0;
                m.livePlay = 1;
                StartGame(game_);
            } else if (m.menuSelection == 1) {
                sound.Stop(10);
                m.menuActive = 1;
                m.creditsActive = 1;
                game_.credits.Reset();
            } else {
                // The exit entry ends the program at once, without the shutdown sequence.
                sound.Stop(10);
                exitStatus_ = 1;
                quit_ = true;
                return;
            }
            m.idleFrames = 0;
            break;
        default:
            break;
    }
}

void App::GameKey(VirtualKey key) {
    if (key != VirtualKey::kEscape) {
        return;
    }
    if (game_.waveManager.stage == 1) {
        game_.soundBank.Stop(3);
    } else if (game_.waveManager.stage == 2) {
        game_.soundBank.Stop(11);
    }
    game_.mode.menuActive = 1;
    game_.mode.idleFrames = 0;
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
            MenuFrame();
            break;
    }
}

void App::MenuFrame() {
    GameMode& m = game_.mode;
    game_.soundBank.PlayLooped(10);
    game_.titleMenu.Frame(game_.display, game_.paths, m.menuSelection);
    m.idleFrames += 1;
    if (m.idleFrames > 500) {
        game_.soundBank.Stop(10);
        game_.demo.position = 0;
        m.livePlay = 0;
        m.menuActive = 0;
        StartGame(game_);
    }
}

void App::RecordMoves() {
    if (!record_.is_open()) {
        return;
    }
    // The moves this poll will make, in the demo file's terms.
    const auto& k = keys_.keys;
    const int horizontal = Down(k, scan::kLeft, scan::kPad4)    ? 1
                           : Down(k, scan::kRight, scan::kPad6) ? 2
                                                                : 0;
    const int vertical = Down(k, scan::kUp, scan::kPad8)     ? 1
                         : Down(k, scan::kDown, scan::kPad2) ? 2
                                                             : 0;
    const int fire = game_.player.fireReady == 1 && (k[scan::kSpace] & 0x80) != 0 ? 1 : 0;
    record_ << recordedFrames_++ << ' ' << horizontal << ' ' << vertical << ' ' << fire << '\n';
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

}  // namespace orbelune
