#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace orbelune {

// The replay options whose work is done without a game: each returns the exit status.

// --scores: the best-score table kept in `keptFolder` on `out`; 1 when it cannot be read.
int PrintScores(const std::filesystem::path& keptFolder, std::ostream& out, std::ostream& err);

// --export-demo REPLAY FILE: the replay's moves in the demo file's format, written whole.
int ExportDemo(const std::string& replay, const std::filesystem::path& file,
               const std::filesystem::path& keptFolder, std::ostream& err);

// --link REPLAY: the replay as link text on `out`.
int PrintLink(const std::string& replay, const std::filesystem::path& keptFolder, std::ostream& out,
              std::ostream& err);

}  // namespace orbelune
