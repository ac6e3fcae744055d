#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbelune {

struct ScreenshotRequest {
    long pass = 0;
    std::string file;
};

// The program's options. With none the game plays as it always has: full screen, data from the
// working directory, no trace, nothing written.
struct Options {
    std::optional<std::string> dataDir;
    bool windowed = false;
    int scale = 0;  // 0: the largest whole scale that fits the desktop
    bool integerScale = false;
    bool headless = false;
    bool fast = false;
    std::optional<long> frames;
    std::optional<unsigned long> seed;
    std::optional<std::string> inputFile;
    std::optional<std::string> traceFile;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<std::string> recordFile;
    // --play: a replay file, `best` (the best kept game) or a replay link.
    std::optional<std::string> play;
    // --export-demo REPLAY FILE: the replay's moves as a demo file.
    std::optional<std::string> exportReplay;
    std::optional<std::string> exportDemoFile;
    std::optional<std::string> linkReplay;  // --link REPLAY: print it as link text
    bool scores = false;                    // --scores: print the best-score table
    bool checkData = false;
    bool invincible = false;
    int startStage = 1;
    std::optional<std::string> configFile;  // --config: the settings file to read
    bool writeConfig = false;               // --write-config: write one with every default
    bool listKeys = false;                  // --list-keys: every key name the file takes
    bool help = false;
    bool version = false;
};

struct ParseOutcome {
    Options options;
    std::string error;  // empty when the command line was understood
};

// `start` holds the values before the command line (the settings file's), which it overrides.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options start = {});
std::string UsageText(const std::string& program);
// What --list-keys prints: one line per key, its own name, then the others it goes by.
std::string KeyListText();

}  // namespace orbelune
