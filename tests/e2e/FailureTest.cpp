// What a player meets when something outside the rules fails: one line naming the file or the
// device, and an exit status that tells the truth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

int Lines(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

const std::string kStartAGame = "3 Return down\n4 Return up\n";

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
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(Lines(run.output, "could not write the trace " + trace.string() + ": File too large"),
              1)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(trace));
}

TEST(Failure, WithoutADisplayTheGameSaysSoAndEndsWithStatusTwo) {
    const GameRun run =
        RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 '" +
                 std::string(ORBELUNE_BINARY) + "' --windowed --frames 5");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(Lines(run.output, "no display to show a window on"), 1) << run.output;
    EXPECT_EQ(Lines(run.output, "run with --headless"), 1) << run.output;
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
    std::filesystem::copy(PackDir(), pack, std::filesystem::copy_options::recursive);
    // The title picture is loaded on every menu frame; the sound once at start-up.
    std::ofstream(pack / "Image" / "Start1.bmp", std::ios::trunc) << "BM not a picture";
    std::ofstream(pack / "Sound" / "Menu3.wav", std::ios::trunc) << "RIFF";
    std::filesystem::remove(pack / "Sound" / "Crash.wav");
    const GameRun run = RunGame(dir, "", {"--frames", "30", "--data", pack.string()}, false);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string image = (pack / "Image" / "Start1.bmp").string();
    const std::string sound = (pack / "Sound").string();
    EXPECT_EQ(Lines(run.output, image + ": refused: "), 1) << run.output;
    EXPECT_EQ(Lines(run.output, sound + "/Menu3.wav: not a RIFF WAVE file"), 1) << run.output;
    EXPECT_EQ(Lines(run.output, sound + "/Crash.wav: missing"), 1) << run.output;
    EXPECT_EQ(Lines(run.output, "orbelune: "), 3) << run.output;
}

}  // namespace
}  // namespace orbelune::e2e
