// What a player meets when something outside the rules fails: one line naming the file or the
// device, and an exit status that tells the truth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/Settings.h"
#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

// Counts occurrences of the part, not lines of text. Comparing with 1 shows both that a message
// appeared and that it was not repeated.
int Lines(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

const std::string kStartAGame = "3 Return down\n4 Return up\n";

// The status tells when the failure came. Opening /dev/full works and every write to it fails,
// which gives 3 at the end of the run. A trace or recording that cannot even be opened gives 2. A
// screenshot into a missing folder still counts as a failed write, so it gives 3.
TEST(Failure, OutputsThatCannotBeWrittenAreNamedAndEndWithStatusThree) {
    TempDir dir("orbelune-outputs");
    const std::string missing = (dir / "no-such-folder").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--trace", "/dev/full"},
         3,
         "could not write the trace /dev/full: No space left on device"},
        {{"--record", "/dev/full"},
         3,
         "could not write the recording /dev/full: No space left on device"},
        {{"--screenshot", "2:/dev/full"},
         3,
         "could not write the screenshot /dev/full: No space left on device"},
        {{"--screenshot", "2:" + missing + "/s.png"},
         3,
         "could not write the screenshot " + missing + "/s.png: No such file or directory"},
        {{"--trace", missing + "/t.jsonl"},
         2,
         "cannot write the trace " + missing + "/t.jsonl: No such file or directory"},
        {{"--record", missing + "/r.dmo"},
         2,
         "cannot write the recording " + missing + "/r.dmo: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        // The frame limit makes the run end by itself, and it leaves room for the screenshot asked
        // for on pass 2.
        args.insert(args.end(), {"--frames", "60"});
        const GameRun run = RunGame(dir, kStartAGame, args, false);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_EQ(Lines(run.output, c.message), 1) << run.output;
    }
}

TEST(Failure, AFileCutShortIsNotLeftLookingWhole) {
    TempDir dir("orbelune-cut");
    const auto trace = dir / "t.jsonl";
    // At most 4 KB per file; the signal is ignored so that the write fails instead.
    const GameRun run =
        RunShell("trap '' XFSZ; ulimit -f 4; exec '" + std::string(ORBELUNE_BINARY) +
                 "' --headless --fast --frames 200 --trace '" + trace.string() + "'");
    // The trace of 200 frames outgrows the limit, so a write fails midway and the game reports it
    // with the same status as a full device.
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(Lines(run.output, "could not write the trace " + trace.string() + ": File too large"),
              1)
        << run.output;
    // The part already written is removed, so nobody can mistake it for a complete trace.
    EXPECT_FALSE(std::filesystem::exists(trace));
}

TEST(Failure, DefaultSettingsThatCannotBeWrittenLeaveNothingBehind) {
    TempDir dir("orbelune-write-config");
    const auto file = dir / "config" / "orbelune.ini";
    const std::string write =
        "'" + std::string(ORBELUNE_BINARY) + "' --write-config --config '" + file.string() + "'";
    // Not a byte may be written, as on a full disk; the signal is ignored so the write fails.
    const GameRun full = RunShell("trap '' XFSZ; ulimit -f 0; exec " + write);
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_EQ(Lines(full.output,
                    "cannot write the settings file " + file.string() + ": File too large\n"),
              1)
        << full.output;
    EXPECT_TRUE(std::filesystem::is_empty(file.parent_path())) << "nor a temporary file";
    // With room again it is written, whole.
    const GameRun room = RunShell(write);
    EXPECT_EQ(room.status, 0) << room.output;
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), DefaultSettingsText());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// SDL_VIDEODRIVER is cleared along with the display variables, since a driver such as dummy would
// open a window without any display. If the game hangs, timeout ends it after 60 seconds with
// status 124, and the test fails instead of waiting.
TEST(Failure, WithoutADisplayTheGameSaysSoAndEndsWithStatusTwo) {
    const GameRun run =
        RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 '" +
                 std::string(ORBELUNE_BINARY) + "' --windowed --frames 5");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(Lines(run.output, "no display to show a window on"), 1) << run.output;
    EXPECT_EQ(Lines(run.output, "run with --headless"), 1) << run.output;
}

// Each display the environment names is said, with what was found there.
TEST(Failure, ADisplayThatCannotBeOpenedIsNamedWithWhatWasFoundThere) {
    TempDir dir("orbelune-displays");
    // The runtime folder Wayland looks in: one of the test's own, holding no compositor.
    const std::string runtime = (dir / "runtime").string();
    std::filesystem::create_directories(runtime);
    const std::string none = " (DISPLAY and WAYLAND_DISPLAY are not set)";
    const std::string deadX = "the display :64999 (DISPLAY): no X server answers there";
    const std::string deadWayland =
        "the display wayland-gone (WAYLAND_DISPLAY): no Wayland "
        "compositor answers at " +
        runtime + "/wayland-gone";
    struct Case {
        std::string environment;
        std::string reason;
    };
    const Case cases[] = {
        {"DISPLAY=:64999", "cannot open " + deadX},
        {"", "no display to show a window on" + none},
        {"DISPLAY=", "no display to show a window on" + none},
        {"WAYLAND_DISPLAY=wayland-gone", "cannot open " + deadWayland},
        {"DISPLAY=:64999 WAYLAND_DISPLAY=wayland-gone",
         "cannot open " + deadX + "; nor " + deadWayland},
        {"DISPLAY=not-a-display",
         "cannot open the display not-a-display (DISPLAY): not a display "
         "name such as :0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // A session bus address nothing answers at, as on a desktop: without one D-Bus would
        // start a bus for the X display, and its library keeps memory the leak check names.
        const std::string environment =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + runtime +
            "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + runtime + "/bus' " + c.environment +
            " timeout 60";
        const GameRun run =
            RunBinary(dir, "", environment, {"--windowed"}, WithPack({"--frames", "5"}), false);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output,
                  "orbelune: " + c.reason + "; to play without a window, run with --headless\n");
    }
}

TEST(Failure, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysSilent) {
    TempDir dir("orbelune-no-sound");
    // ALSA reads only this file, whose one card does not exist: no device on any machine, and
    // the library's own complaint about it on standard error unless the game keeps it out.
    const auto config = dir / "asound.conf";
    std::ofstream(config) << "pcm.!default { type hw card \"nosuchcard\" }\n";
    const std::string environment =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" + config.string() + "'";
    const GameRun run = RunBinary(dir, kStartAGame, environment, {"--windowed", "--fast"},
                                  WithPack({"--frames", "60"}));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.trace.size(), 60u) << run.output;
    EXPECT_EQ(run.trace.back().mode, "game") << run.output;
    EXPECT_EQ(run.output.rfind("orbelune: no sound: ", 0), 0u) << run.output;
    EXPECT_EQ(Lines(run.output, "\n"), 1) << run.output;
    EXPECT_EQ(Lines(run.output, ", playing silent\n"), 1) << run.output;
}

TEST(Failure, ADataFolderThatCannotBeUsedIsNamedAndEndsWithStatusTwo) {
    TempDir dir("orbelune-named-data");
    std::filesystem::create_directories(dir / "empty");
    std::ofstream(dir / "file") << "x";
    const std::pair<std::string, std::string> folders[] = {
        {"empty", "holds neither Image/ nor Sound/"},
        {"missing", "no such folder"},
        {"file", "not a folder"},
    };
    for (const auto& [name, problem] : folders) {
        const std::string folder = (dir / name).string();
        for (const char* mode : {"--frames", "--check-data"}) {
            SCOPED_TRACE(folder + " " + mode);
            std::vector<std::string> args = {"--data", folder, mode};
            if (std::string(mode) == "--frames") {
                args.push_back("5");
            }
            // The game's own pack is beside the binary: it must not be played in its place.
            const GameRun run = RunGame(dir, "", args, false);
            EXPECT_EQ(run.status, 2) << run.output;
            EXPECT_EQ(run.output, "orbelune: --data " + folder + ": " + problem + "\n");
        }
    }
}

TEST(Failure, ADataFileTheGameCannotUseIsNamedOnce) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-refused");
    const auto pack = dir / "pack";
    // Works on a full copy, because the lines below damage files that other tests read from the
    // real pack.
    std::filesystem::copy(PackDir(), pack, std::filesystem::copy_options::recursive);
    // The title picture is loaded on every menu frame; the sound once at start-up.
    std::ofstream(pack / "Image" / "Start1.bmp", std::ios::trunc) << "BM not a picture";
    // Only the first four bytes of a WAVE header, so the file exists but cannot be parsed; the
    // next line covers a sound that is not there at all.
    std::ofstream(pack / "Sound" / "Menu3.wav", std::ios::trunc) << "RIFF";
    std::filesystem::remove(pack / "Sound" / "Crash.wav");
    const GameRun run = RunGame(dir, "", {"--frames", "30", "--data", pack.string()}, false);
    // Unusable pictures and sounds do not stop the game: it plays all 30 frames and ends normally.
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string image = (pack / "Image" / "Start1.bmp").string();
    const std::string sound = (pack / "Sound").string();
    // The picture is tried again on each menu frame, so a count of 1 means that later refusals of
    // the same file stay silent.
    EXPECT_EQ(Lines(run.output, image + ": refused: "), 1) << run.output;
    EXPECT_EQ(Lines(run.output, sound + "/Menu3.wav: not a RIFF WAVE file"), 1) << run.output;
    EXPECT_EQ(Lines(run.output, sound + "/Crash.wav: missing"), 1) << run.output;
    // Counts the prefix of the game's messages: three broken files give three messages and no
    // others. The folder name orbelune-refused does not match, as it has no colon after the name.
    EXPECT_EQ(Lines(run.output, "orbelune: "), 3) << run.output;
}

// An input script that cannot be read stops the program before it starts, in one line.
TEST(Failure, AnInputScriptThatCannotBeReadIsNamedWithStatusTwo) {
    TempDir dir("orbelune-scripts");
    const std::string folder = dir.path().string();
    const std::string missing = (dir / "none.txt").string();
    const std::string longLine = (dir / "long.txt").string();
    std::ofstream(longLine) << "1 Up down\n2 Up up" << std::string(5000, ' ') << "\n";
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {folder, "cannot read the input script " + folder + ": a folder, not a file"},
        {missing, "cannot read the input script " + missing + ": No such file or directory"},
        {"/dev/zero", "input script /dev/zero, line 1: longer than 4096 bytes"},
        {longLine, "input script " + longLine + ", line 2: longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A reading without bound would run into the timeout's status instead.
        const GameRun run = RunShell("timeout 60 '" + std::string(ORBELUNE_BINARY) +
                                     "' --headless --fast --frames 5 --input '" + c.script + "'");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(Lines(run.output, "orbelune: " + c.message + "\n"), 1) << run.output;
        EXPECT_EQ(Lines(run.output, "orbelune: "), 1) << run.output;
    }
}

// A picture the title menu or a stage shows through the picture cache, which is no file the game
// can read, is named once with the reason, like every other data file.
TEST(Failure, APictureThatIsNoFileIsNamedOnce) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    namespace fs = std::filesystem;
    struct Case {
        const char* kind;
        std::function<void(const fs::path&)> put;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "missing"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); },
         "unreadable: a folder, not a file"},
        {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "unreadable: Too many levels of symbolic links"},
    };
    const fs::path pictures[] = {"Image/Start1.bmp", "Image/1/원경.bmp", "Image/1/충치왕로딩.bmp"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir("orbelune-pictures");
        const fs::path pack = dir / "pack";
        fs::copy(PackDir(), pack, fs::copy_options::recursive);
        for (const fs::path& picture : pictures) {
            fs::remove(pack / picture);
            c.put(pack / picture);
        }
        const GameRun run =
            RunGame(dir, kStartAGame, {"--frames", "30", "--data", pack.string()}, false);
        EXPECT_EQ(run.status, 0) << run.output;
        for (const fs::path& picture : pictures) {
            EXPECT_EQ(Lines(run.output,
                            "orbelune: " + (pack / picture).string() + ": " + c.reason + "\n"),
                      1)
                << run.output;
        }
        EXPECT_EQ(Lines(run.output, "orbelune: "), 3) << run.output;
    }
}

}  // namespace
}  // namespace orbelune::e2e
