/*
 * Turns a text script of timed key and controller presses into a list of ScriptEvents.
 * ParseInputScript takes one bounded line at a time, strips its comment, splits it into fields and
 * hands the control to the pad reader, the named-key reader or the fixed key table. The first line
 * that fails ends the reading, and its number and text go into the script's error. What was read
 * is then sorted by pass, which ScriptPlayer relies on when it hands events out front to back.
 * LoadInputScript adds the opening of the file and puts its name into the errors.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "platform/files/FileProbe.h"
#include "platform/input/Events.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyNames.h"
#include "platform/input/KeySnapshot.h"

namespace orbelune {

namespace {

int Vk(VirtualKey k) {
    return static_cast<int>(k);
}

// Built once and kept for the life of the program, so the pointers FindScriptKey hands out stay
// valid. Two names may share a virtual key and differ in scan code, as Return (28) and KPEnter
// (156) do; the KP digits carry kOther, so the scan code is what tells them apart.
const std::array<ScriptKey, 16>& Keys() {
    static const std::array<ScriptKey, 16> keys = {{
        {"Up", Vk(VirtualKey::kUp), scan::kUp},
        {"Down", Vk(VirtualKey::kDown), scan::kDown},
        {"Left", Vk(VirtualKey::kLeft), scan::kLeft},
        {"Right", Vk(VirtualKey::kRight), scan::kRight},
        {"Space", Vk(VirtualKey::kSpace), scan::kSpace},
        {"Return", Vk(VirtualKey::kReturn), 28},
        {"KPEnter", Vk(VirtualKey::kReturn), 156},
        {"Escape", Vk(VirtualKey::kEscape), 1},
        {"KP8", Vk(VirtualKey::kOther), scan::kPad8},
        {"KP4", Vk(VirtualKey::kOther), scan::kPad4},
        {"KP6", Vk(VirtualKey::kOther), scan::kPad6},
        {"KP2", Vk(VirtualKey::kOther), scan::kPad2},
        {"P", Vk(VirtualKey::kPause), 25},
        {"Pause", Vk(VirtualKey::kPause), 197},
        {"F12", Vk(VirtualKey::kScreenshot), 88},
        {"F", Vk(VirtualKey::kFaster), 33},
    }};
    return keys;
}

// Takes an optional minus and one to five digits; a plus sign or a lone "-" is refused. The length
// limit keeps std::stoi from throwing on a huge number, and the range check then refuses what is
// left over: "99999" has five digits but exceeds 32767.
bool ReadAxisValue(const std::string& text, int& out) {
    const char* digits = text.c_str() + (!text.empty() && text[0] == '-' ? 1 : 0);
    if (*digits == '\0' ||
        std::string(digits).find_first_not_of("0123456789") != std::string::npos ||
        std::string(digits).size() > 5) {
        return false;
    }
    out = std::stoi(text);
    return out >= -32768 && out <= 32767;
}

// The scripted controller's lines: "pad plug|unplug", "pad:BUTTON down|up", "pad:AXIS VALUE".
bool ReadPadEvent(const std::string& control, const std::string& state, ScriptEvent& event) {
    if (control == "pad") {
        event.kind = state == "plug" ? ScriptEvent::kPadPlug : ScriptEvent::kPadUnplug;
        return state == "plug" || state == "unplug";
    }
    // IsPadControl has made sure that "pad:" and at least one more character are there, so cutting
    // four is in range. Button names are tried before axis names.
    const std::string name = control.substr(4);
    if (const int button = Gamepad::ButtonFromName(name); button >= 0) {
        event.kind = ScriptEvent::kPadButton;
        event.padControl = button;
        event.down = state == "down";
        return state == "down" || state == "up";
    }
    if (const int axis = Gamepad::AxisFromName(name); axis >= 0) {
        event.kind = ScriptEvent::kPadAxis;
        event.padControl = axis;
        return ReadAxisValue(state, event.axisValue);
    }
    return false;
}

// "key:NAME": any key of a PC keyboard by SDL's name, '_' for a space ("key:Left_Shift"), with
// the meaning it has under the default bindings.
bool ReadNamedKey(const std::string& key, const std::string& state, ScriptEvent& event) {
    std::string name = key.substr(4);
    std::replace(name.begin(), name.end(), '_', ' ');
    // An unknown name gives a negative number from KeyFromName and so code 0, which is refused
    // below like a key without a scan code.
    const int sdl = KeyFromName(name);
    const int code = sdl >= 0 ? ScanCodeFromSdl(sdl) : 0;
    if (code == 0 || (state != "down" && state != "up")) {
        return false;
    }
    // The name keeps its "key:" prefix and underscores as written; event.kind stays at its
    // default, kKey.
    event.key = {key, Vk(KeyMessage(sdl, KeyBindings::Defaults())), code};
    event.down = state == "down";
    return true;
}

// A bare "pad:" does not count; it falls through to the fixed names, where it is not found.
bool IsPadControl(const std::string& key) {
    return key == "pad" || (key.rfind("pad:", 0) == 0 && key.size() > 4);
}

enum class LineRead { kLine, kEnd, kTooLong, kReadError };

// The next line, at most kMaxScriptLineBytes long, so that a file without line ends (a device
// of zeros) is refused at once rather than held in memory whole.
LineRead ReadLine(std::istream& in, std::string& line) {
    // One byte more than the limit, for the null that getline writes: a line of exactly 4096 bytes
    // still fits.
    std::array<char, kMaxScriptLineBytes + 1> buffer;
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // Tested first because fail() is true for a bad stream too.
    if (in.bad()) {
        return LineRead::kReadError;
    }
    // A failure at the end of the file means nothing was left to read; a failure before it means
    // the buffer filled up without a line end.
    if (in.fail()) {
        return in.eof() ? LineRead::kEnd : LineRead::kTooLong;
    }
    // The count includes the line end, unless the file ended first.
    const auto length = static_cast<std::size_t>(in.gcount()) - (in.eof() ? 0 : 1);
    line.assign(buffer.data(), length);
    return LineRead::kLine;
}

}  // namespace

const ScriptKey* FindScriptKey(const std::string& name) {
    for (const ScriptKey& k : Keys()) {
        if (k.name == name) {
            return &k;
        }
    }
    return nullptr;
}

InputScript ParseInputScript(std::istream& in) {
    InputScript script;
    std::string line;
    int lineNumber = 0;
    for (LineRead read; (read = ReadLine(in, line)) != LineRead::kEnd;) {
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++lineNumber;
        if (read != LineRead::kLine) {
            script.error = "line " + std::to_string(lineNumber) +
                           (read == LineRead::kTooLong
                                ? ": longer than " + std::to_string(kMaxScriptLineBytes) + " bytes"
                                : ": cannot be read");
            break;
        }
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream fields(line);
        std::string pass, key, state, extra;
        if (!(fields >> pass)) {
            continue;  // blank or comment
        }
        ScriptEvent event;
        const ScriptKey* found = nullptr;
        // Exactly three fields, the first made of digits alone: a fourth field, or a pass such as
        // "-1" or "10x", makes the line an error.
        const bool fieldsOk = (fields >> key >> state) && !(fields >> extra) &&
                              pass.find_first_not_of("0123456789") == std::string::npos &&
                              pass.size() <= 12;
        bool ok = false;
        if (fieldsOk && IsPadControl(key)) {
            ok = ReadPadEvent(key, state, event);
        } else if (fieldsOk && key.rfind("key:", 0) == 0) {
            ok = ReadNamedKey(key, state, event);
        } else if (fieldsOk) {
            ok = (found = FindScriptKey(key)) != nullptr && (state == "down" || state == "up");
            if (ok) {
                event.key = *found;
                event.down = state == "down";
            }
        }
        // The events of earlier lines stay in the script beside the error, so a caller has to look
        // at the error to know that the reading stopped early.
        if (!ok) {
            script.error = "line " + std::to_string(lineNumber) + ": '" + line + "'";
            break;
        }
        event.pass = std::stol(pass);
        script.events.push_back(event);
    }
    // Stable, so that events of one pass keep their file order: passes 5, 3, 5 become 3, 5, 5 with
    // the two fives as written. A down and an up of one key in the same pass depend on it.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.pass < b.pass; });
    return script;
}

InputScript LoadInputScript(const std::filesystem::path& file) {
    InputScript script;
    const auto unreadable = [&script, &file](const std::string& why) {
        script.error = "cannot read the input script " + file.string() + ": " + why;
        return script;
    };
    // A folder opens like a file and reads as an empty one; a device or a pipe is read as the
    // player asked.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        return unreadable("a folder, not a file");
    }
    std::ifstream in;
    if (std::string why; !OpenToRead(file, in, why)) {
        return unreadable(why);
    }
    script = ParseInputScript(in);
    if (!script.error.empty()) {
        script.error = "input script " + file.string() + ", " + script.error;
    }
    return script;
}

}  // namespace orbelune
