#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

namespace orbelune {

// While the game plays, a data file it cannot use (missing, unreadable or refused) is named once
// on the stream given here, so that a black picture or a silent sound always has a stated
// reason. Off (null) unless the program turns it on: tests and --check-data report otherwise.
void SetFileWarnings(std::ostream* out);

// One line "orbelune: FILE: WHY", the first time FILE is named; later calls for it say nothing.
void WarnUnusableFile(const std::filesystem::path& file, std::string_view why);

}  // namespace orbelune
