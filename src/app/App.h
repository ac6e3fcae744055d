#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/FinishedGames.h"
#include "app/GameRecorder.h"
#include "app/InputScript.h"
#include "app/OutputFile.h"
#include "app/PauseMenu.h"
#include "app/ReplayPlayback.h"
#include "app/Settings.h"
#include "app/Trace.h"
#include "game/Game.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/input/Events.h"
#include "platform/input/KeySnapshot.h"
#include "platform/pacing/Clock.h"
#include "platform/video/Video.h"
#include "sound/SoundEffect.h"

namespace orbelune {

// Exit statuses besides 0 (a normal end) and 1 (the menu's exit entry): the program could not
// start (a bad command line, an unreadable input script or replay, an output that cannot be
// created, no display, no window), or it ran but a file it was asked to write is not whole.
inline constexpr int kExitCannotStart = 2;
inline constexpr int kExitOutputFailed = 3;
// --play: the replay did not end where it was recorded to end.
inline constexpr int kExitReplayDiffers = 4;

// The program: the platform pieces, the one Game, the main loop and the window procedure.
class App {
public:
    App(Options options, DataPaths paths, Settings settings = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    virtual ~App();

    // Start-up, then the main loop; returns the exit status.
    int Run();
    // A message for the player shown once the window is up (and on standard error).
    void SetStartupNotice(std::string text) { notice_ = std::move(text); }
    // Where the pause menu's SAVE writes the settings (empty: nowhere to save them).
    void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }

private:
    bool StartUp();
    void HandleMessage(const Message& message);
    void MenuChoice(VirtualKey key);
    void GameKey(VirtualKey key);
    void Shutdown();
    FrameKind ChooseFrame() const;
    void RunFrame(FrameKind kind);
    void AfterFrame(FrameKind kind);
    void DeliverScript();
    void DeliverPadEvent(const ScriptEvent& e);
    bool LivePlay() const;
    void Pause();
    void Resume();
    void PausedPass();
    void MenuMessage(const Message& message);
    void ApplyChange(PauseMenu::Change change);
    void PlayMenuTick(int volume);
    void SaveFromMenu();
    void DrawPauseMenu();
    void SaveScreenshot();
    void ApplySoundSettings();
    void SetWindowIcon();
    void TakeScreenshots(const Surface& picture);
    bool FinishOutputs();
    // Replays and kept games: app/GameRecorder.h, ReplayPlayback.h, FinishedGames.h.
    void WatchGames(bool afterFrame);
    void EndRecordedGame(GameEnd end);
    void StartPlayback(ReplayPlayback playback, bool endsProgram);
    void EndPlayback(bool stopped);
    bool PlaybackKey(VirtualKey key);
    void TakePageReplay();
    void RestoreOptions();
    const std::string& DataDigest();
    void Say(const std::string& line);

    Options options_;
    // The settings in effect, the window's as the command line left them: what the pause menu
    // shows and changes, and what SAVE writes.
    Settings settings_;
    std::filesystem::path settingsFile_;
    Video video_;
    KeySnapshot keys_;
    Events events_;
    Mixer mixer_;
    AudioDevice audio_;
    // The menu key sound of the pause menu, heard through the paused game's held sounds.
    SoundBuffer menuTick_;
    Game game_;
    std::optional<ScriptPlayer> script_;
    OutputFile trace_{"trace"};
    std::string notice_;
    bool screenshotFailed_ = false;
    GameRecorder recorder_;
    FinishedGames finished_;
    long recordedGame_ = 0;  // Game::gamesStarted of the game last recorded
    std::optional<ReplayPlayback> playback_;
    bool playbackEndsProgram_ = false;  // --play, rather than a replay the page handed over
    std::string dataDigest_;
    long pass_ = 0;
    bool active_ = true;
    // A paused live game: no frame runs, the sound waits, the pause menu is shown over the
    // frame it stopped at.
    PauseMenu menu_{settings_};
    std::unique_ptr<Surface> frozenPicture_;
    std::unique_ptr<Surface> pausePicture_;
    bool padWarned_ = false;
    bool quit_ = false;
    int exitStatus_ = 0;
};

}  // namespace orbelune
