// Replays: the reader on the bytes as a file and as link text, then what it read written and
// read again.
#include <string_view>

#include "app/Replay.h"
#include "app/ReplayLink.h"
#include "app/ReplaySource.h"

using namespace orbelune;

namespace {

// The reader's promises: a replay or a reason of one line, never both; a replay's moves are
// exactly its frames, within the limit, in letters A..S; and it writes back to a file that
// reads as the same text.
void Check(const ReplayRead& read) {
    if (read.replay.has_value() == !read.error.empty() ||
        read.error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    if (!read.replay) {
        return;
    }
    const Replay& r = *read.replay;
    if (r.MoveCount() != r.frames || r.frames > kMaxReplayFrames ||
        r.seeds.size() > kMaxReplaySeeds || r.stage < 1 || r.stage > 2 || r.endStage < 1 ||
        r.endStage > 2 || r.score < 0) {
        __builtin_trap();
    }
    for (const MoveRun& run : r.moves) {
        if (run.code < 'A' || run.code > 'S' || run.frames < 1) {
            __builtin_trap();
        }
    }
    const std::string text = ReplayText(r);
    const ReplayRead again = ReadReplay(text);
    if (!again.replay || ReplayText(*again.replay) != text) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(ReadReplay(bytes));
    std::string why;
    if (const auto unpacked = ReplayFromLink(bytes, &why)) {
        if (unpacked->size() > kMaxReplayBytes) {
            __builtin_trap();
        }
        Check(ReadReplay(*unpacked));
    } else if (why.empty()) {
        __builtin_trap();
    }
    const ReplaySource source = ReplayFromText(bytes, "fuzz");
    if (source.replay.has_value() == !source.error.empty()) {
        __builtin_trap();
    }
    // A replay read as a link comes back from its own link.
    if (source.replay) {
        const std::string text = ReplayText(*source.replay);
        if (ReplayFromLink(LinkText(text), nullptr) != text) {
            __builtin_trap();
        }
    }
    return 0;
}
