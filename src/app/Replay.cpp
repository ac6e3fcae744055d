/*
 * Turns a recorded game into the text of a replay file and back, and packs each frame's moves into
 * one letter. ReplayText writes a first line with the version, then named header lines, then the
 * moves as runs. ReadReplay takes them in the same order: the header lines go through the table in
 * Fields, and ReadMoves runs last because it checks its total against the frame count of the `end`
 * line. A reading that fails anywhere returns an error and no replay, so a half-filled one never
 * gets out.
 */
#include "app/Replay.h"

#include <limits>
#include <map>

#include "app/Text.h"
#include "platform/files/Text.h"

namespace orbelune {

namespace {

constexpr std::string_view kMagic = "orbelune replay";
constexpr int kVersion = 1;
// One past the last letter MoveCode makes for a command: 2 + 3 x 2 + 9 = 17 is 'R'. ReadMoves and
// MovesOfCode use it as their upper bound.
constexpr char kNoCommand = 'S';
constexpr int kMaxScroll = 65536;  // far beyond any strip's width
constexpr int kMaxCounter = 1000;  // the ship's clocks count a few dozen updates
constexpr std::size_t kMovesLine = 72;

// In the order of GameEnd, because GameEndWord indexes it by the enumerator's value and
// GameEndFromWord casts the index back.
constexpr std::string_view kEndWords[] = {"gameover", "cleared", "escape", "quit"};

// Reads the header's fields into a replay; each returns false when the value cannot be used.
using FieldReader = bool (*)(std::string_view, Replay&);

bool ReadData(std::string_view v, Replay& r) {
    if (v.size() != 16 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
        return false;
    }
    // Stored in small letters, so that the same digest written in capitals compares equal.
    r.data = Lower(std::string(v));
    return true;
}

bool ReadStage(std::string_view v, Replay& r) {
    return ReadNumber(v, 1, 2, r.stage);
}

bool ReadInvincible(std::string_view v, Replay& r) {
    r.invincible = v == "yes";
    return v == "yes" || v == "no";
}

bool ReadSeeds(std::string_view v, Replay& r) {
    const auto words = Words(v);
    // No words at all is a valid list: a game may have chosen no seed, and ReplayText then writes
    // the bare word `seeds`.
    if (words.size() > kMaxReplaySeeds) {
        return false;
    }
    r.seeds.clear();
    for (std::string_view w : words) {
        std::uint32_t seed = 0;
        if (!ReadNumber(w, 0u, std::numeric_limits<std::uint32_t>::max(), seed)) {
            return false;
        }
        r.seeds.push_back(seed);
    }
    return true;
}

bool ReadScenery(std::string_view v, Replay& r) {
    const auto words = Words(v);
    if (words.size() != 2 * kLayerCount) {
        return false;
    }
    // Two numbers for each layer, offset before wrap, in the order ReplayText writes them.
    for (int k = 0; k < kLayerCount; ++k) {
        CarriedState::Scroll& s = r.carried.scenery[k];
        if (!ReadNumber(words[2 * k], -kMaxScroll, kMaxScroll, s.offset) ||
            !ReadNumber(words[2 * k + 1], -kMaxScroll, kMaxScroll, s.wrap)) {
            return false;
        }
    }
    return true;
}

bool ReadShip(std::string_view v, Replay& r) {
    const auto words = Words(v);
    // The count is tested first, so the indexing that follows stays inside the list.
    return words.size() == 3 && ReadNumber(words[0], 0, kMaxCounter, r.carried.fireStepTimer) &&
           ReadNumber(words[1], 0, kMaxCounter, r.carried.hitTimer) &&
           ReadNumber(words[2], 0, 1, r.carried.crashSoundArmed);
}

bool ReadPlayed(std::string_view v, Replay& r) {
    if (!IsPlayedDate(v)) {
        return false;
    }
    r.played = std::string(v);
    return true;
}

bool ReadEnd(std::string_view v, Replay& r) {
    const auto words = Words(v);
    if (words.size() != 4) {
        return false;
    }
    // An unknown word still falls through to the return below, which then fails before it reads
    // the numbers.
    const std::optional<GameEnd> end = GameEndFromWord(words[0]);
    if (end) {
        r.end = *end;
    }
    return end && ReadNumber(words[1], 0L, kMaxReplayFrames, r.frames) &&
           ReadNumber(words[2], 0, std::numeric_limits<int>::max(), r.score) &&
           ReadNumber(words[3], 1, 2, r.endStage);
}

// How one header line is read. `expected` completes the error message when `read` refuses the
// value, and `required` makes a file without the line unusable.
struct Field {
    FieldReader read;
    const char* expected;
    bool required;
};

// The table is built at the first call and kept. The `expected` texts repeat the readers' limits
// by hand, such as 16 for kMaxReplaySeeds and 65536 for kMaxScroll, so a changed limit needs its
// text changed too. Only `played` may be missing, as ReplayText leaves it out when it is empty.
const std::map<std::string_view, Field>& Fields() {
    static const std::map<std::string_view, Field> fields = {
        {"data", {ReadData, "16 hex digits", true}},
        {"stage", {ReadStage, "1 or 2", true}},
        {"invincible", {ReadInvincible, "yes or no", true}},
        {"seeds", {ReadSeeds, "at most 16 whole numbers 0..4294967295", true}},
        {"scenery", {ReadScenery, "10 whole numbers -65536..65536", true}},
        {"ship", {ReadShip, "3 whole numbers: 0..1000, 0..1000, 0 or 1", true}},
        {"played", {ReadPlayed, "a date and time, 2024-05-01T12:34:56", false}},
        {"end", {ReadEnd, "gameover, cleared, escape or quit, then frames, score and stage", true}},
    };
    return fields;
}

// The moves after the header: runs of a letter and its count (1 when left out), white space
// anywhere between runs. Exactly `frames` frames.
std::string ReadMoves(std::string_view text, Replay& r) {
    // For example, "A3 BS2" is three runs of 3, 1 and 2 frames, so the `end` line must say 6.
    // Neighbouring runs of the same letter are kept apart as written.
    long total = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        if (c < 'A' || c > kNoCommand) {
            return "expected a move letter A..S, got '" + std::string(1, c) + "'";
        }
        // The digits must follow their letter directly; after white space they would be taken for
        // a move letter and refused.
        std::size_t digits = at + 1;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
            ++digits;
        }
        // A letter without digits keeps this 1. A written count must lie in 1..kMaxReplayFrames,
        // so "A0" is an error and not an empty run.
        int count = 1;
        if (digits > at + 1 && !ReadNumber(text.substr(at + 1, digits - at - 1), 1,
                                           static_cast<int>(kMaxReplayFrames), count)) {
            return "a run of 0 or more than " + std::to_string(kMaxReplayFrames) + " frames";
        }
        total += count;
        // Checked after each run, so a file with too many moves stops here and the total cannot
        // grow far past the frame count.
        if (total > r.frames) {
            return "more moves than the " + std::to_string(r.frames) + " frames it ends at";
        }
        r.moves.push_back({c, count});
        at = digits;
    }
    if (total < r.frames) {
        return "truncated: its moves stop after " + std::to_string(total) + " of " +
               std::to_string(r.frames) + " frames";
    }
    return {};
}

}  // namespace

std::string_view GameEndText(GameEnd end) {
    switch (end) {
        case GameEnd::kGameOver:
            return "game over";
        case GameEnd::kCleared:
            return "cleared";
        case GameEnd::kEscape:
            return "left with Escape";
        case GameEnd::kQuit:
            return "ended with the program";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::string_view GameEndWord(GameEnd end) {
    return kEndWords[static_cast<int>(end)];
}

std::optional<GameEnd> GameEndFromWord(std::string_view word) {
    for (int e = 0; e < static_cast<int>(std::size(kEndWords)); ++e) {
        if (word == kEndWords[e]) {
            return static_cast<GameEnd>(e);
        }
    }
    return std::nullopt;
}

bool IsPlayedDate(std::string_view text) {
    // Tests the characters and the length only: "12:34" passes, and so does a month 99.
    return !text.empty() && text.size() <= 32 &&
           text.find_first_not_of("0123456789T:-") == std::string_view::npos;
}

char MoveCode(const FrameMoves& moves) {
    if (!moves) {
        return kNoCommand;
    }
    // A move other than 1 or 2 counts as 0, which keeps the letter within 'A'..'R' and away from
    // kNoCommand. Horizontal 2, vertical 1 and fire make 2 + 3 + 9 = 14, the letter 'O'.
    const auto part = [](int v) { return v == 1 || v == 2 ? v : 0; };
    return static_cast<char>('A' + part(moves->horizontal) + 3 * part(moves->vertical) +
                             (moves->fire ? 9 : 0));
}

FrameMoves MovesOfCode(char code) {
    // kNoCommand and letters outside the range both come back as no command.
    if (code < 'A' || code >= kNoCommand) {
        return std::nullopt;
    }
    // Undoes MoveCode: for 'O', n is 14, so 14 % 3 = 2 is horizontal, 14 / 3 % 3 = 1 is vertical,
    // and 14 >= 9 means fire.
    const int n = code - 'A';
    return ShipMoves{n % 3, n / 3 % 3, n >= 9};
}

void Replay::Add(const FrameMoves& m) {
    const char code = MoveCode(m);
    // A run stops growing at kMaxReplayFrames because ReadMoves refuses a longer count; the next
    // frame starts a new run. The `frames` field is not touched here, so whoever records has to
    // set it to match.
    if (!moves.empty() && moves.back().code == code &&
        moves.back().frames < static_cast<int>(kMaxReplayFrames)) {
        ++moves.back().frames;
    } else {
        moves.push_back({code, 1});
    }
}

long Replay::MoveCount() const {
    long n = 0;
    for (const MoveRun& run : moves) {
        n += run.frames;
    }
    return n;
}

// Writes what ReadReplay accepts, provided the fields are within its limits and `frames` equals
// MoveCount().
std::string ReplayText(const Replay& r) {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    text += "data " + r.data + "\n";
    text += "stage " + std::to_string(r.stage) + "\n";
    text += std::string("invincible ") + (r.invincible ? "yes" : "no") + "\n";
    text += "seeds";
    for (const std::uint32_t seed : r.seeds) {
        text += " " + std::to_string(seed);
    }
    text += "\nscenery";
    for (const CarriedState::Scroll& s : r.carried.scenery) {
        text += " " + std::to_string(s.offset) + " " + std::to_string(s.wrap);
    }
    text += "\nship " + std::to_string(r.carried.fireStepTimer) + " " +
            std::to_string(r.carried.hitTimer) + " " + std::to_string(r.carried.crashSoundArmed);
    if (!r.played.empty()) {
        text += "\nplayed " + r.played;
    }
    text += "\nend " + std::string(GameEndWord(r.end)) + " " + std::to_string(r.frames) + " " +
            std::to_string(r.score) + " " + std::to_string(r.endStage) + "\nmoves\n";
    std::string line;
    for (const MoveRun& run : r.moves) {
        std::string word(1, run.code);
        if (run.frames > 1) {
            word += std::to_string(run.frames);
        }
        // A run goes onto a line whole, since a line break between a letter and its count would
        // make the count unreadable.
        if (line.size() + word.size() > kMovesLine) {
            text += line + "\n";
            line.clear();
        }
        line += word;
    }
    if (!line.empty()) {
        text += line + "\n";
    }
    return text;
}

ReplayRead ReadReplay(std::string_view text) {
    ReplayRead result;
    // A UTF-8 byte-order mark, as some editors write it, is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::size_t at = 0;
    // Gives the next line without its line break, and nothing once the text is used up. A blank
    // line comes back as an empty string, so the loop below can still count it. After a last line
    // without a line break, `at` is one past the end of the text.
    const auto nextLine = [&]() -> std::optional<std::string_view> {
        if (at >= text.size()) {
            return std::nullopt;
        }
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = TrimField(text.substr(at, end - at));
        at = end + 1;
        return line;
    };
    const std::optional<std::string_view> first = nextLine();
    // The words must end there or be followed by a space, so "orbelune replays" is not taken for a
    // replay with a bad version.
    if (!first || !first->starts_with(kMagic) ||
        (first->size() > kMagic.size() && (*first)[kMagic.size()] != ' ')) {
        result.error = "not a replay (it does not begin with \"orbelune replay\")";
        return result;
    }
    int version = 0;
    if (!ReadNumber(TrimField(first->substr(kMagic.size())), 1, std::numeric_limits<int>::max(),
                    version)) {
        result.error = "line 1: expected \"orbelune replay 1\", got \"" +
                       std::string(first->substr(0, 64)) + "\"";
        return result;
    }
    // ReadNumber has already refused anything below 1, so with kVersion at 1 a different number is
    // a higher one.
    if (version != kVersion) {
        result.error = "a replay of version " + std::to_string(version) +
                       ", from a later game; this one reads version " + std::to_string(kVersion);
        return result;
    }
    Replay r;
    // The keys are views into `text` or into the table's names, and both outlive this map.
    std::map<std::string_view, bool> seen;
    bool moves = false;
    // The first line is already read; blank lines and comments count too, so the number in an
    // error matches what an editor shows.
    int number = 1;
    for (std::optional<std::string_view> line; (line = nextLine());) {
        ++number;
        if (line->empty() || line->front() == '#') {
            continue;
        }
        if (*line == "moves") {
            moves = true;
            break;
        }
        // A line with no space is all key and has an empty value, which is how a bare `seeds` is
        // read.
        const std::size_t space = std::min(line->find_first_of(" \t"), line->size());
        const std::string_view key = line->substr(0, space);
        const std::string_view value = TrimField(line->substr(space));
        const auto field = Fields().find(key);
        if (field == Fields().end()) {
            continue;  // a later game's addition: nothing this one needs
        }
        // A repeated line is refused before its reader runs. The message tells the two cases apart
        // by `seen`, which is still false when the value was the trouble.
        if (seen[key] || !field->second.read(value, r)) {
            result.error = "line " + std::to_string(number) + ": expected " +
                           (seen[key] ? "one " + std::string(key) + " line"
                                      : std::string(key) + " " + field->second.expected) +
                           ", got \"" + std::string(line->substr(0, 80)) + "\"";
            return result;
        }
        seen[key] = true;
    }
    if (!moves) {
        result.error = "truncated: it ends before its moves";
        return result;
    }
    // The map is sorted by name, so of several missing lines the alphabetically first is reported.
    for (const auto& [key, field] : Fields()) {
        if (field.required && !seen[key]) {
            result.error = "no " + std::string(key) + " line before its moves";
            return result;
        }
    }
    // The moves are the raw rest of the text, where a '#' no longer starts a comment. `at` is
    // capped because substr throws when it starts past the end.
    if (std::string why = ReadMoves(text.substr(std::min(at, text.size())), r); !why.empty()) {
        result.error = std::move(why);
        return result;
    }
    result.replay = std::move(r);
    return result;
}

std::string DemoLine(long frame, const FrameMoves& moves) {
    // A demo line cannot say "no command", so such a frame is written as default moves and the
    // difference is lost.
    const ShipMoves m = moves.value_or(ShipMoves{});
    return std::to_string(frame) + " " + std::to_string(m.horizontal) + " " +
           std::to_string(m.vertical) + " " + (m.fire ? "1" : "0") + "\n";
}

}  // namespace orbelune
