#include "app/SettingsUpdate.h"

#include <algorithm>
#include <sstream>

#include "app/Text.h"
#include "platform/files/Text.h"

namespace orbelune {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string YesNo(bool on) {
    return on ? "yes" : "no";
}

// What a line of the file is (ReadSettingsLine), and the section it stands in.
struct LineKind {
    std::string section;  // lower case; "?" under a header that names no section
    std::string name;     // lower case, for a setting line
    bool header = false;
    bool setting = false;
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));  // after the last line end: empty when there is one
    return lines;
}

std::vector<LineKind> Describe(const std::vector<std::string>& lines,
                               const std::vector<SettingLine>& known) {
    std::vector<LineKind> kinds;
    std::string section;
    for (const std::string& raw : lines) {
        const SettingsLine line = ReadSettingsLine(raw);
        LineKind kind;
        if (line.kind == SettingsLine::kHeader) {
            const bool isKnown = std::any_of(known.begin(), known.end(), [&](const SettingLine& s) {
                return s.section == line.section;
            });
            section = isKnown ? line.section : "?";
            kind.header = true;
        } else if (line.kind == SettingsLine::kSetting) {
            kind.setting = true;
            kind.name = line.name;
        }
        kind.section = section;
        kinds.push_back(kind);
    }
    return kinds;
}

// The line that counts for a setting: the last one of its name in its section; -1 for none.
int LastLineOf(const std::vector<LineKind>& kinds, const SettingLine& s) {
    for (int i = static_cast<int>(kinds.size()) - 1; i >= 0; --i) {
        const LineKind& k = kinds[static_cast<std::size_t>(i)];
        if (k.setting && k.section == s.section && k.name == s.name && !k.name.empty()) {
            return i;
        }
    }
    return -1;
}

// Where a setting joins its section: after the section's last header or setting line, in its
// last stretch of the file; -1 when the file has no such section.
int EndOfSection(const std::vector<LineKind>& kinds, const std::string& section) {
    for (int i = static_cast<int>(kinds.size()) - 1; i >= 0; --i) {
        const LineKind& k = kinds[static_cast<std::size_t>(i)];
        if (k.section == section && (k.header || k.setting)) {
            return i;
        }
    }
    return -1;
}

// The line with its value replaced; the name, the spacing and the line's end stay as written.
std::string Rewritten(const std::string& line, const std::string& value) {
    const std::size_t eq = line.find('=');
    const std::size_t valueStart = line.find_first_not_of(" \t", eq + 1);
    const std::string space =
        valueStart == std::string::npos ? " " : line.substr(eq + 1, valueStart - eq - 1);
    const std::string end = !line.empty() && line.back() == '\r' ? "\r" : "";
    return line.substr(0, eq + 1) + space + value + end;
}

bool Blank(const std::string& line) {
    return Trim(line).empty();
}

// Lines to add, by section, in the order the sections first need them.
using Additions = std::vector<std::pair<std::string, std::vector<std::string>>>;

void Add(Additions& additions, const std::string& section, std::string line) {
    auto it = std::find_if(additions.begin(), additions.end(),
                           [&](const auto& a) { return a.first == section; });
    if (it == additions.end()) {
        additions.push_back({section, {}});
        it = additions.end() - 1;
    }
    it->second.push_back(std::move(line));
}

// Inserts each section's new lines at its end, the lowest in the file first so that the places
// found before stay right, and appends the sections the file lacks.
void Insert(std::vector<std::string>& lines, const std::vector<LineKind>& kinds,
            const Additions& additions, const std::string& end) {
    if (additions.empty()) {
        return;
    }
    if (!lines.back().empty()) {
        lines.back() += end.substr(0, end.size() - 1);
        lines.push_back("");  // the file now ends with a line end
    }
    std::vector<std::pair<int, const std::vector<std::string>*>> places;
    std::vector<const std::pair<std::string, std::vector<std::string>>*> appended;
    for (const auto& a : additions) {
        const int at = EndOfSection(kinds, a.first);
        if (at >= 0) {
            places.push_back({at, &a.second});
        } else {
            appended.push_back(&a);
        }
    }
    std::sort(places.begin(), places.end(),
              [](const auto& x, const auto& y) { return x.first > y.first; });
    const std::string cr = end.substr(0, end.size() - 1);
    for (const auto& [at, added] : places) {
        std::vector<std::string> withEnds;
        for (const std::string& line : *added) {
            withEnds.push_back(line + cr);
        }
        lines.insert(lines.begin() + at + 1, withEnds.begin(), withEnds.end());
    }
    lines.pop_back();
    for (const auto* a : appended) {
        if (!lines.empty() && !Blank(lines.back())) {
            lines.push_back(cr);
        }
        lines.push_back("[" + a->first + "]" + cr);
        for (const std::string& line : a->second) {
            lines.push_back(line + cr);
        }
    }
    lines.push_back("");
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    return text;
}

}  // namespace

std::vector<SettingLine> SettingLines(const Settings& s) {
    std::vector<SettingLine> lines;
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyBindings::Action>(a);
        lines.push_back({"keys", ActionName(action), KeyListText(s.bindings.keys[action])});
    }
    lines.push_back({"window", "scale", s.scale ? std::to_string(*s.scale) : "auto"});
    lines.push_back({"window", "fullscreen", YesNo(s.fullscreen.value_or(true))});
    lines.push_back({"window", "integer_scale", YesNo(s.integerScale.value_or(false))});
    lines.push_back({"sound", "music_volume", std::to_string(s.musicVolume)});
    lines.push_back({"sound", "effects_volume", std::to_string(s.effectsVolume)});
    lines.push_back({"controller", "dead_zone", std::to_string(s.deadZone)});
    for (int a = 0; a < PadBindings::kActionCount; ++a) {
        const auto action = static_cast<PadBindings::Action>(a);
        lines.push_back(
            {"controller", PadActionName(action), ButtonListText(s.padBindings.buttons[action])});
    }
    lines.push_back({"scores", "keep", YesNo(s.keepGames)});
    return lines;
}

std::string UpdateSettingsText(const std::string& old, const Settings& settings) {
    const bool mark = old.starts_with(kByteOrderMark);
    const std::string body = mark ? old.substr(kByteOrderMark.size()) : old;
    const std::size_t firstEnd = body.find('\n');
    const std::string end =
        firstEnd != std::string::npos && firstEnd > 0 && body[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    std::istringstream in(body);
    const std::vector<SettingLine> before = SettingLines(ReadSettings(in, "").settings);
    const std::vector<SettingLine> after = SettingLines(settings);
    std::vector<std::string> lines = SplitLines(body);
    const std::vector<LineKind> kinds = Describe(lines, after);
    Additions additions;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].value == before[i].value) {
            continue;
        }
        const int at = LastLineOf(kinds, after[i]);
        if (at >= 0) {
            lines[static_cast<std::size_t>(at)] =
                Rewritten(lines[static_cast<std::size_t>(at)], after[i].value);
        } else {
            Add(additions, after[i].section, after[i].name + " = " + after[i].value);
        }
    }
    Insert(lines, kinds, additions, end);
    return (mark ? std::string(kByteOrderMark) : std::string()) + Join(lines);
}

}  // namespace orbelune
