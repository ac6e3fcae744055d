// The best-score table: the reader on the bytes, then what it read written and read again.
#include <string_view>

#include "app/ScoreTable.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScoreTableRead read = ReadScoreTable(text);
    // A table or a reason, never both; at most ten games, best first, each replay a plain name
    // in the replays folder.
    if (read.table.has_value() == !read.error.empty()) {
        __builtin_trap();
    }
    if (!read.table) {
        return 0;
    }
    const auto& entries = read.table->entries;
    if (entries.size() > ScoreTable::kSize) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!IsKeptReplayName(entries[i].replay) || entries[i].score < 0 ||
            (i > 0 && entries[i - 1].score < entries[i].score) ||
            entries[i].replay.find('/') != std::string::npos) {
            __builtin_trap();
        }
    }
    const std::string written = ScoreTableText(*read.table);
    const ScoreTableRead again = ReadScoreTable(written);
    if (!again.table || ScoreTableText(*again.table) != written) {
        __builtin_trap();
    }
    ScoreTable grown = *read.table;
    const int place = grown.Add({0, 1, GameEnd::kEscape, "2024-05-01T12:34:56", "a.replay"});
    if (place < 0 || place > static_cast<int>(ScoreTable::kSize) ||
        grown.entries.size() > ScoreTable::kSize) {
        __builtin_trap();
    }
    return 0;
}
