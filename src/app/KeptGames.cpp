/*
 * Stores finished games on disk: a replay file for each game kept, and a score table that refers
 * to replays by file name. Keep does the work in a fixed order: make the folder, take the lock,
 * write the replay, read the table, add the game, write the table, prune old replays, release the
 * lock. The names carry the time played, so Prune can tell from a name alone how old a replay is.
 * Table can also be called by itself and takes no lock.
 */
#include "app/KeptGames.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>
#include <tuple>
#include <vector>

#include "app/BaseDirectory.h"
#include "platform/files/FileLock.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

// A table of ten short lines is far smaller.
constexpr std::uintmax_t kMaxTableBytes = 64 * 1024;
// The first game of a second gets the plain stem, later ones "-2" up to "-100".
constexpr int kMaxSameSecond = 100;

// "2024-05-01T12:34:56" as a file name's stem: 20240501-123456.
std::string Stem(const std::string& played) {
    std::string digits;
    for (const char c : played) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // A time without exactly 14 digits gives the stem "game". AgeOf does not accept such a name,
    // so Prune leaves those files alone.
    if (digits.size() != 14) {
        return "game";
    }
    return digits.substr(0, 8) + "-" + digits.substr(8);
}

// A kept replay's order among the others: its stem, then its number within the same second.
struct Age {
    std::string stem;
    int number = 1;
    bool operator<(const Age& other) const {
        return std::tie(stem, number) < std::tie(other.stem, other.number);
    }
};

std::optional<Age> AgeOf(const std::string& name) {
    // 20240501-123456.replay or 20240501-123456-N.replay
    const auto digits = [&](std::size_t from, std::size_t to) {
        return std::all_of(name.begin() + static_cast<long>(from),
                           name.begin() + static_cast<long>(to),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // 22 is the shortest name that fits: 15 characters of stem and 7 of ".replay". The size is
    // tested before name[8] and the digit ranges are looked at.
    if (!IsKeptReplayName(name) || name.size() < 22 || name[8] != '-' || !digits(0, 8) ||
        !digits(9, 15)) {
        return std::nullopt;
    }
    Age age{name.substr(0, 15), 1};
    // What stands between stem and ending: "-2" for 20240501-123456-2.replay (24 - 15 - 7 = 2
    // characters), nothing for the first game of its second, which keeps number 1.
    const std::string rest = name.substr(15, name.size() - 15 - 7);
    if (!rest.empty()) {
        if (rest[0] != '-' || std::sscanf(rest.c_str() + 1, "%d", &age.number) != 1) {
            return std::nullopt;
        }
    }
    return age;
}

}  // namespace

std::filesystem::path StateFolder(const std::function<const char*(const char*)>& getenv) {
    const std::filesystem::path state =
        BaseDirectory(getenv, "XDG_STATE_HOME", std::filesystem::path(".local") / "state");
    // An empty path is passed on as it is; adding to it would give a relative "orbelune" under the
    // working directory.
    return state.empty() ? state : state / "orbelune";
}

KeptGames::KeptGames(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path KeptGames::ReplayFile(const ScoreEntry& entry) const {
    return ReplayFolder() / entry.replay;
}

// A missing file is an ordinary start and gives an empty table. An unreadable or oversized one
// gives an error and no table, which Keep takes as a reason to set the file aside.
ScoreTableRead KeptGames::Table() const {
    const WholeFile file = ReadWholeFile(TableFile(), kMaxTableBytes);
    ScoreTableRead read;
    switch (file.status) {
        case WholeFile::kMissing:
            read.table = ScoreTable{};
            return read;
        case WholeFile::kUnreadable:
            read.error = file.why;
            return read;
        case WholeFile::kTooLarge:
            read.error =
                "larger than " + std::to_string(kMaxTableBytes / 1024) + " KiB, not a score table";
            return read;
        case WholeFile::kRead:
            break;
    }
    return ReadScoreTable({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()});
}

// Tries the names in order, so a third game in one second gets "-3". Keep calls it with the lock
// held, so that another program keeping a game cannot pick the same name before the file is
// written. Empty when all the names are taken.
std::filesystem::path KeptGames::NewReplayName(const std::string& played) const {
    const std::string stem = Stem(played);
    std::error_code ec;
    for (int n = 1; n <= kMaxSameSecond; ++n) {
        const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".replay";
        if (!std::filesystem::exists(ReplayFolder() / name, ec)) {
            return name;
        }
    }
    return {};
}

bool KeptGames::MakeFolder(const std::filesystem::path& folder, std::ostream& err) {
    std::error_code ec;
    // A folder that already exists is no error, so Keep can call this for every game.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "orbelune: cannot keep the game in " << folder.string() << ": " << ec.message()
            << "\n";
    }
    return !ec;
}

KeptGames::Kept KeptGames::Keep(const Replay& replay, std::ostream& err) {
    return Keep(replay, ReplayText(replay), err);
}

KeptGames::Kept KeptGames::Keep(const Replay& replay, std::string_view text, std::ostream& err) {
    Kept kept;
    // The folder before the lock, which is a file in it; the replays' folder under the lock,
    // since taking it may bring in what another program left (in a browser, another page).
    if (!MakeFolder(folder_, err)) {
        return kept;
    }
    FileLock lock(folder_ / "scores.lock");
    if (!lock.Held()) {
        err << "orbelune: cannot keep the game: no lock on " << (folder_ / "scores.lock").string()
            << ": " << lock.why() << "\n";
        return kept;
    }
    if (!MakeFolder(ReplayFolder(), err)) {
        return kept;
    }
    const std::filesystem::path name = NewReplayName(replay.played);
    std::string why;
    // The replay is written before the table, so that the table does not come to name a replay
    // whose writing failed.
    if (name.empty() || !ReplaceWholeFile(ReplayFolder() / name, text, &why)) {
        err << "orbelune: cannot keep the game's replay in " << ReplayFolder().string() << ": "
            << (name.empty() ? "every name for its second is taken" : why) << "\n";
        return kept;
    }
    kept.replay = ReplayFolder() / name;

    // Read after the lock is taken, so that it includes what other programs added before.
    ScoreTableRead read = Table();
    if (!read.table) {
        const std::filesystem::path aside = TableFile().string() + ".bad";
        std::error_code ec;
        std::filesystem::rename(TableFile(), aside, ec);
        err << "orbelune: the score table " << TableFile().string() << " cannot be used ("
            << read.error << "); "
            << (ec ? "it is left as it is" : "kept aside as " + aside.string())
            << " and a new one started\n";
        read.table = ScoreTable{};
    }
    ScoreTable& table = *read.table;
    kept.place = table.Add({replay.score, replay.endStage, replay.end, replay.played, name});
    // With place 0 the table file is left untouched. When writing fails the place goes back to 0,
    // but the replay is kept and the result can still be ok.
    if (kept.place > 0 && !ReplaceWholeFile(TableFile(), ScoreTableText(table), &why)) {
        err << "orbelune: cannot write the score table " << TableFile().string() << ": " << why
            << "\n";
        kept.place = 0;
    }
    // Uses the table with this game already added, and runs before the release so that other
    // programs taking the lock do not add replays meanwhile.
    Prune(table);
    if (!lock.Release()) {
        err << "orbelune: cannot keep the game: " << lock.why() << "\n";
        // A failed release counts as a failed keep: a fresh Kept drops the place and path set
        // above.
        return Kept{};
    }
    kept.ok = true;
    return kept;
}

// Removes the kept replays that are neither among the last 50 games nor in the table. Files of
// other names are not the game's to remove.
void KeptGames::Prune(const ScoreTable& table) const {
    std::set<std::string> inTable;
    for (const ScoreEntry& e : table.entries) {
        inTable.insert(e.replay);
    }
    std::vector<std::pair<Age, std::string>> kept;
    std::error_code ec;
    // If the folder cannot be opened, the error code makes this an empty loop and nothing is
    // removed.
    for (const auto& entry : std::filesystem::directory_iterator(ReplayFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (const std::optional<Age> age = AgeOf(name)) {
            kept.emplace_back(*age, name);
        }
    }
    // Newest first, so the first 50 are the last games. With 53 replays, indexes 50 to 52 are the
    // candidates, and those the table names stay.
    std::sort(kept.begin(), kept.end(), std::greater<>());
    for (std::size_t i = kLastGames; i < kept.size(); ++i) {
        if (!inTable.contains(kept[i].second)) {
            std::filesystem::remove(ReplayFolder() / kept[i].second, ec);
        }
    }
}

}  // namespace orbelune
