#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace orbelune {

// A scripted key: the message the window would get and the snapshot byte it holds.
struct ScriptKey {
    std::string name;
    int virtualKey = 0;  // VirtualKey value (platform/input/Message.h), as an int
    int scanCode = 0;
};

struct ScriptEvent {
    // A key, or the scripted controller: a button, an axis, plugged in or pulled out.
    enum Kind { kKey, kPadButton, kPadAxis, kPadPlug, kPadUnplug };
    long pass = 0;
    Kind kind = kKey;
    ScriptKey key;
    bool down = false;
    int padControl = 0;  // kPadButton, kPadAxis: SDL's number of the button or axis
    int axisValue = 0;   // kPadAxis: -32768..32767
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in pass order, file order within a pass
    std::string error;                // first line that could not be read, if any
};

// A script's line is a few dozen bytes; a longer one than this is no script.
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

// Reads "PASS KEY down|up" (KEY a fixed name, or key:NAME for any key by SDL's name),
// "PASS pad:BUTTON down|up", "PASS pad:AXIS VALUE" and "PASS pad plug|unplug" lines; '#' starts a
// comment. A line that cannot be read (malformed, longer than kMaxScriptLineBytes, or refused by
// the system) stops the reading with an error naming it.
InputScript ParseInputScript(std::istream& in);
// The same from a file; the error names the file too, and says why when the file cannot be
// read at all (a folder, missing, not permitted).
InputScript LoadInputScript(const std::filesystem::path& file);
const ScriptKey* FindScriptKey(const std::string& name);

// Hands out the events of one pass at a time.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    template <typename Fn>
    void Deliver(long pass, Fn&& fn) {
        while (next_ < script_.events.size() && script_.events[next_].pass <= pass) {
            fn(script_.events[next_++]);
        }
    }

private:
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace orbelune
