// Input scripts: the parser on the bytes, then the file reader on a copy of them.
#include <algorithm>
#include <string_view>

#include "FuzzInput.h"
#include "app/InputScript.h"
#include "data/ByteStream.h"

using namespace orbelune;

namespace {

// The reader's promises: events in pass order with values in their ranges, keys the game has,
// never more events than lines, and no script accepted with a line longer than the limit.
void Check(const InputScript& s, std::string_view text) {
    std::size_t lines = 1;
    std::size_t longest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        lines += end < text.size() ? 1 : 0;
        start = end + 1;
    }
    if (s.events.size() > lines || (s.error.empty() && longest > kMaxScriptLineBytes) ||
        (!s.error.empty() && s.error.rfind("line ", 0) != 0)) {
        __builtin_trap();
    }
    long previous = 0;
    for (const ScriptEvent& e : s.events) {
        // A key is one of the fixed names, or key:NAME with a scan code of the game's keyboard.
        const bool named =
            e.key.name.rfind("key:", 0) == 0 && e.key.scanCode > 0 && e.key.scanCode < 256;
        const bool known =
            e.kind != ScriptEvent::kKey || FindScriptKey(e.key.name) != nullptr || named;
        if (e.pass < previous || e.pass > 999'999'999'999 || !known || e.padControl < 0 ||
            e.axisValue < -32768 || e.axisValue > 32767) {
            __builtin_trap();
        }
        previous = e.pass;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ByteStream in(data, size);
    const InputScript parsed = ParseInputScript(in);
    Check(parsed, text);
    const InputScript loaded = LoadInputScript(fuzz::WriteInput(data, size, ".txt"));
    if (loaded.events.size() != parsed.events.size() ||
        loaded.error.empty() != parsed.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
