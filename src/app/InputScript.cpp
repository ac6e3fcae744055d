#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "platform/Events.h"
#include "platform/KeySnapshot.h"

namespace orbelune {

namespace {

int Vk(VirtualKey k) { return static_cast<int>(k); }

const std::array<ScriptKey, 12>& Keys() {
    static const std::array<ScriptKey, 12> keys = {{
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
    }};
    return keys;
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
    while (std::getline(in, line)) {
        ++lineNumber;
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
        const bool ok = (fields >> key >> state) && !(fields >> extra) &&
                        pass.find_first_not_of("0123456789") == std::string::npos &&
                        pass.size() <= 12 && (found = FindScriptKey(key)) != nullptr &&
                        (state == "down" || state == "up");
        if (!ok) {
            script.error = "line " + std::to_string(lineNumber) + ": '" + line + "'";
            break;
        }
        event.pass = std::stol(pass);
        event.key = *found;
        event.down = state == "down";
        script.events.push_back(event);
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.pass < b.pass; });
    return script;
}

}  // namespace orbelune
