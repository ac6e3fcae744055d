#pragma once

#include "TempDir.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orbelune::e2e {

// One trace line: every number by key; "mode" as text; "snd" as a list.
struct TraceRow {
    std::map<std::string, long> v;
    std::string mode;
    std::vector<int> snd;
    long operator[](const std::string& key) const { return v.at(key); }
};

struct GameRun {
    int status = -1;
    std::string output;  // standard output and error
    std::vector<TraceRow> trace;
};

using TempDir = orbelune::test::TempDir;

// Runs the real binary headless and fast with the given script and extra arguments; the trace is
// read back when the run wrote one.
GameRun RunGame(const TempDir& dir, const std::string& script, const std::vector<std::string>& args,
                bool withTrace = true);
// The same with the binary's way of running spelt out: `environment` is a prefix of
// VAR=value words (quoted by the caller), `mode` the options in place of --headless --fast.
GameRun RunBinary(const TempDir& dir, const std::string& script, const std::string& environment,
                  const std::vector<std::string>& mode, const std::vector<std::string>& args,
                  bool withTrace = true);
// RunGame with the pack, and with the settings folder and the pictures folder inside `dir`, so
// that the player's own files play no part.
GameRun RunIsolated(const TempDir& dir, const std::string& script, std::vector<std::string> args);
// Runs a shell command with standard error joined to standard output (no trace is read).
GameRun RunShell(const std::string& command);
std::vector<TraceRow> ReadTrace(const std::filesystem::path& file);
std::string PackDir();
bool PackExists();
// `args` with "--data PACK" in front when the pack is there (the game's own data otherwise).
std::vector<std::string> WithPack(std::vector<std::string> args);

}  // namespace orbelune::e2e
