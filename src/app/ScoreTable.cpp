/*
 * Keeps a short ranking of finished games and converts it to and from a line-based text file.
 * ReadScoreTable checks the header, then parses each entry with ReadEntry and accepts the table
 * only as a whole, while ScoreTableText writes the same form back. Add, the reader and the listing
 * rely on entries running from best to worst.
 */
#include "app/ScoreTable.h"

#include <limits>

#include "app/Text.h"

namespace orbelune {

namespace {

constexpr std::string_view kHeader = "orbelune scores 1";
constexpr std::string_view kMagic = "orbelune scores";
constexpr std::size_t kMaxReplayName = 64;

std::optional<ScoreEntry> ReadEntry(std::string_view line) {
    const auto words = Words(line, 6);  // five fields, and one more to see a line of too many
    ScoreEntry e;
    // Fewer or more than five words leaves end empty, and the test below then stops before it
    // indexes words.
    const std::optional<GameEnd> end = words.size() == 5 ? GameEndFromWord(words[2]) : std::nullopt;
    if (!end || !ReadNumber(words[0], 0, std::numeric_limits<int>::max(), e.score) ||
        !ReadNumber(words[1], 1, 2, e.stage) || !IsPlayedDate(words[3]) ||
        !IsKeptReplayName(words[4])) {
        return std::nullopt;
    }
    e.end = *end;
    e.played = std::string(words[3]);
    e.replay = std::string(words[4]);
    return e;
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.resize(width, ' ');
    }
    return text;
}

}  // namespace

int ScoreTable::Add(const ScoreEntry& entry) {
    std::size_t place = 0;
    // Needs the entries already sorted. Adding 700 to 900, 700, 500 passes the equal 700, stops at
    // index 2 and returns 3. With ten entries that are all at least as good, place reaches 10 and
    // the game is turned away.
    while (place < entries.size() && entries[place].score >= entry.score) {
        ++place;
    }
    if (place >= kSize) {
        return 0;
    }
    entries.insert(entries.begin() + static_cast<long>(place), entry);
    if (entries.size() > kSize) {
        entries.resize(kSize);
    }
    return static_cast<int>(place) + 1;
}

bool IsKeptReplayName(std::string_view name) {
    constexpr std::string_view kExtension = ".replay";
    // At least one character must stand before the extension. The allowed set has no slash, so the
    // name cannot lead into another folder.
    return name.size() > kExtension.size() && name.size() <= kMaxReplayName &&
           name.front() != '.' && name.ends_with(kExtension) &&
           name.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
               "0123456789-_.") == std::string_view::npos;
}

std::string ScoreTableText(const ScoreTable& table) {
    std::string text = std::string(kHeader) + "\n# score stage how played replay\n";
    for (const ScoreEntry& e : table.entries) {
        text += std::to_string(e.score) + " " + std::to_string(e.stage) + " " +
                std::string(GameEndWord(e.end)) + " " + e.played + " " + e.replay + "\n";
    }
    return text;
}

ScoreTableRead ReadScoreTable(std::string_view text) {
    ScoreTableRead result;
    ScoreTable table;
    std::size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        // A missing newline gives npos, which min turns into the end of the text, so a last line
        // without one is still read.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = TrimField(text.substr(at, end - at));
        at = end + 1;
        // Blank and comment lines count too, so the number in a message is the line in the file.
        ++number;
        if (number == 1) {
            if (line != kHeader) {
                result.error = line.starts_with(kMagic)
                                   ? "a score table of another version: \"" +
                                         std::string(line.substr(0, 40)) + "\""
                                   : "not a score table (it does not begin with \"" +
                                         std::string(kHeader) + "\")";
                return result;
            }
            continue;
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::optional<ScoreEntry> entry = ReadEntry(line);
        const auto where = "line " + std::to_string(number) + ": ";
        if (!entry) {
            result.error = where + "expected SCORE STAGE HOW PLAYED REPLAY, got \"" +
                           std::string(line.substr(0, 80)) + "\"";
            return result;
        }
        // Tested before the entry is added, so ten pass and an eleventh is refused.
        if (table.entries.size() == ScoreTable::kSize) {
            result.error = where + "more than " + std::to_string(ScoreTable::kSize) + " games";
            return result;
        }
        // Equal scores may follow each other, as Add leaves them.
        if (!table.entries.empty() && table.entries.back().score < entry->score) {
            result.error = where + "a better score below a worse one";
            return result;
        }
        table.entries.push_back(*entry);
    }
    if (number == 0) {
        result.error = "an empty file, not a score table";
        return result;
    }
    result.table = std::move(table);
    return result;
}

std::string ScoreListing(const ScoreTable& table, const std::string& folder) {
    if (table.entries.empty()) {
        return "No games kept yet.\n";
    }
    std::string text = "     score  stage  how                     played               replay\n";
    int place = 0;
    for (const ScoreEntry& e : table.entries) {
        std::string played = e.played;
        if (const auto t = played.find('T'); t != std::string::npos) {
            played[t] = ' ';
        }
        const std::string rank = std::to_string(++place) + ".";
        const std::string score = std::to_string(e.score);
        // The sizes are unsigned, so the subtraction would wrap round for a longer text; hence the
        // tests. Rank 1 gives " 1. " and rank 10 gives "10. ", and a score of more than six digits
        // just pushes its row to the right.
        text += Padded(std::string(rank.size() < 3 ? 3 - rank.size() : 0, ' ') + rank, 4) +
                std::string(score.size() < 6 ? 6 - score.size() : 0, ' ') + score + "  " +
                Padded(std::to_string(e.stage), 7) + Padded(std::string(GameEndText(e.end)), 24) +
                Padded(played, 21) + folder + "/" + e.replay + "\n";
    }
    return text;
}

}  // namespace orbelune
