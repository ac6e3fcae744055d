#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Harness.h"

namespace orbelune::e2e {

// The real binary on the pack, headless and fast unless told otherwise, with no --seed (the
// boss seeds from the clock, as a player's game does), and with its home, settings and state
// folders inside `dir`, so that no file of the player's plays a part.
struct Isolated {
    const TempDir& dir;

    std::filesystem::path Home() const { return dir / "home"; }
    std::filesystem::path State() const { return dir / "state" / "orbelune"; }
    std::filesystem::path Config() const { return dir / "config" / "orbelune" / "orbelune.ini"; }

    // Runs with `args`; `trace` names the trace file (none when empty), `mode` the options in
    // place of --headless --fast.
    GameRun Run(const std::string& script, const std::vector<std::string>& args,
                const std::string& trace = "",
                const std::vector<std::string>& mode = {"--headless", "--fast"}) const;
    // Settings with [scores] keep = yes.
    void KeepGames() const;
};

std::string Quote(const std::string& s);
std::string ReadText(const std::filesystem::path& file);
// Enter starts a game at `start`, fire is held, the ship weaves up and down for `frames`.
std::string Weave(long start, long frames);
// The passes of live game frames that ran (not paused), in order, from `from` to `to`.
std::vector<TraceRow> GameFrames(const std::vector<TraceRow>& trace, long from = 0, long to = -1);
// Every line of `text` that holds `part`.
int Lines(const std::string& text, const std::string& part);

}  // namespace orbelune::e2e
