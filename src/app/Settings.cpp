/*
 * Reads the settings text into a Settings value, collecting warnings instead of failing, and
 * writes the default file. Entries builds one table that ties each section and name to a reader
 * function and to the wording for a bad value. ReadSettings splits lines with ReadSettingsLine,
 * follows the current section and looks each setting up in that table. ListText writes key and
 * button lists in the form the readers take, with none for an empty list.
 */
#include "app/Settings.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>

#include "app/Text.h"
#include "platform/files/Text.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyNames.h"

namespace orbelune {

namespace {

bool ReadBool(const std::string& text, bool& out) {
    const std::string t = Lower(text);
    if (t == "yes" || t == "true" || t == "on" || t == "1") {
        out = true;
        return true;
    }
    if (t == "no" || t == "false" || t == "off" || t == "0") {
        out = false;
        return true;
    }
    return false;
}

// "Left, Keypad 4", "Space, ," or "none". A comma where a name begins is the comma key, so the
// list can hold it. `why` is told what was wrong with a list that cannot be used.
bool ReadKeys(const std::string& text, std::vector<int>& out, std::string* why = nullptr) {
    // The list is gathered in keys and moved to out only at the end, so a bad name halfway leaves
    // the caller's bindings whole. An empty problem means success.
    std::string problem;
    std::vector<int> keys;
    if (Lower(text) != "none") {
        std::size_t at = 0;
        const auto skipBlanks = [&] {
            at = std::min(text.size(), text.find_first_not_of(" \t", at));
        };
        for (skipBlanks(); at < text.size() && problem.empty(); skipBlanks()) {
            // A comma where a name begins is a name of one character; other names run to the next
            // comma. For "Space, ," the first name ends at index 5, the comma there is skipped,
            // and the comma at index 7 becomes the second key.
            const std::size_t end =
                text[at] == ',' ? at + 1 : std::min(text.size(), text.find(',', at));
            const std::string name = Trim(text.substr(at, end - at));
            at = end;
            skipBlanks();
            const int key = KeyFromName(name);
            if (key < 0) {
                const std::string near = NearestKeyName(name);
                problem = "no key is called '" + name + "' (" +
                          (near.empty() ? "orbelune --list-keys prints every name"
                                        : "did you mean " + near + "?") +
                          ")";
            } else if (keys.size() == KeyBindings::kMaxKeys) {
                problem = "at most " + std::to_string(KeyBindings::kMaxKeys) + " keys";
            } else if (at < text.size() && text[at] != ',') {
                // Only the comma key leads here, since other names stop at a comma or at the end.
                // In ", P" the name ends at index 1 and P follows with no comma between.
                problem = "no comma between ',' and '" + text.substr(at) +
                          "' (a comma where a name begins is the comma key)";
            }
            // Pushed even when the name was bad: the problem ends the loop and out is not touched,
            // while a list that is not empty keeps the test below from replacing the message.
            keys.push_back(key);
            // A comma at the very end is allowed: "Left," steps past it and the loop finds no
            // further name.
            at += at < text.size() ? 1 : 0;  // past the comma that ends this name
        }
        if (keys.empty()) {
            // Reached for an empty or blank value; an action without keys has to be written as
            // none.
            problem = "no key named";
        }
    }
    if (why != nullptr) {
        *why = problem;
    }
    if (!problem.empty()) {
        return false;
    }
    out = std::move(keys);
    return true;
}

// "a, b" or "none": controller buttons by SDL's names; the d-pad always steers.
bool ReadButtons(const std::string& text, std::vector<int>& out) {
    std::vector<int> buttons;
    if (Lower(text) != "none") {
        std::istringstream list(text);
        std::string name;
        while (std::getline(list, name, ',')) {
            const int button = Gamepad::ButtonFromName(Lower(Trim(name)));
            // One unknown name, a d-pad button or one name too many refuses the whole list and
            // leaves out unchanged.
            if (button < 0 || PadBindings::IsDpad(button) ||
                buttons.size() >= PadBindings::kMaxButtons) {
                return false;
            }
            buttons.push_back(button);
        }
        if (buttons.empty()) {
            return false;
        }
    }
    out = std::move(buttons);
    return true;
}

// One setting: its section and name, what a bad value is told, and how a value is read into
// the settings (false when it cannot be).
struct Entry {
    // Section and name are compared with lower-cased text from the file, so they must be in lower
    // case here to be found.
    std::string section;
    std::string name;
    std::string expected;
    // Reads a value into the settings; false when it cannot be used, and then `why` says what
    // was wrong when there is more to say than `expected`.
    std::function<bool(const std::string& value, Settings&, std::string& why)> read;
};

// Builds the table ReadSettings works from. A new setting needs an entry here, which also puts its
// name into the warning that lists known names. The sections named in the unknown-header warning
// and the lines of DefaultSettingsText are kept separately and need their own change.
std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyBindings::Action>(a);
        entries.push_back({"keys", ActionName(action),
                           "key names separated by commas (such as Left, Keypad 4, Space, Enter, "
                           "Ctrl, P), or none",
                           [action](const std::string& v, Settings& s, std::string& why) {
                               return ReadKeys(v, s.bindings.keys[action], &why);
                           }});
    }
    // An unset scale stands for auto, so auto clears a number set by an earlier line. The 16 in
    // the wording is typed out while the check uses kMaxWindowScale, so the two must change
    // together.
    entries.push_back({"window", "scale", "a whole number 1..16 or auto",
                       [](const std::string& v, Settings& s, std::string&) {
                           int n = 0;
                           if (Lower(v) == "auto") {
                               s.scale.reset();
                               return true;
                           }
                           if (!ReadNumber<int>(v, 1, kMaxWindowScale, n)) {
                               return false;
                           }
                           s.scale = n;
                           return true;
                       }});
    // Builds a reader for the optional yes-or-no field a member pointer names, so fullscreen and
    // integer_scale share one body. keepGames is a plain bool and has its own reader below.
    const auto flag = [](std::optional<bool> Settings::*field) {
        return [field](const std::string& v, Settings& s, std::string&) {
            bool b = false;
            if (!ReadBool(v, b)) {
                return false;
            }
            s.*field = b;
            return true;
        };
    };
    entries.push_back({"window", "fullscreen", "yes or no", flag(&Settings::fullscreen)});
    entries.push_back({"window", "integer_scale", "yes or no", flag(&Settings::integerScale)});
    // The same for whole numbers from 0 to high, so the volumes stop at 100 and the dead zone at
    // kMaxDeadZone.
    const auto percent = [](int Settings::*field, int high) {
        return [field, high](const std::string& v, Settings& s, std::string&) {
            return ReadNumber<int>(v, 0, high, s.*field);
        };
    };
    entries.push_back({"sound", "music_volume", "a whole number 0..100 (percent)",
                       percent(&Settings::musicVolume, 100)});
    entries.push_back({"sound", "effects_volume", "a whole number 0..100 (percent)",
                       percent(&Settings::effectsVolume, 100)});
    entries.push_back({"controller", "dead_zone", "a whole number 0..90 (percent)",
                       percent(&Settings::deadZone, kMaxDeadZone)});
    for (int a = 0; a < PadBindings::kActionCount; ++a) {
        const auto action = static_cast<PadBindings::Action>(a);
        entries.push_back({"controller", PadActionName(action),
                           "controller buttons separated by commas (SDL's names: a, b, x, y, "
                           "back, start, leftshoulder, ...; not the d-pad), or none",
                           [action](const std::string& v, Settings& s, std::string&) {
                               return ReadButtons(v, s.padBindings.buttons[action]);
                           }});
    }
    entries.push_back(
        {"scores", "keep", "yes or no",
         [](const std::string& v, Settings& s, std::string&) { return ReadBool(v, s.keepGames); }});
    return entries;
}

std::string Where(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

}  // namespace

SettingsLine ReadSettingsLine(const std::string& raw) {
    SettingsLine line;
    line.text = Trim(raw);
    const std::string& t = line.text;
    // The comment marks count only at the start of a line: in "keep = yes # mine" the value is the
    // whole of "yes # mine", which ReadBool refuses.
    if (t.empty() || t[0] == '#' || t[0] == ';') {
        return line;
    }
    if (t[0] == '[') {
        line.kind = SettingsLine::kHeader;
        // "[Keys]" has six characters, so the four after the bracket give "keys". Without a
        // closing bracket the section is empty, which no entry has, so ReadSettings reports the
        // header as unknown.
        line.section = t.back() == ']' ? Lower(t.substr(1, t.size() - 2)) : "";
        return line;
    }
    line.kind = SettingsLine::kSetting;
    // Splits at the first =, so a value may hold another one. Without any = the name stays empty
    // and the lookup in ReadSettings ends in a warning. The value keeps its case; the readers
    // lower it where case does not matter.
    if (const auto eq = t.find('='); eq != std::string::npos) {
        line.name = Lower(Trim(t.substr(0, eq)));
        line.value = Trim(t.substr(eq + 1));
    }
    return line;
}

SettingsRead ReadSettings(std::istream& in, const std::string& fileName) {
    SettingsRead result;
    // One byte more than the limit is asked for, so a file that is too large shows itself without
    // being read to its end. A shorter file is the normal case: gcount gives the bytes that did
    // arrive.
    std::string text(kMaxSettingsBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSettingsBytes) {
        result.warnings.push_back(fileName + ": expected a settings file of at most " +
                                  std::to_string(kMaxSettingsBytes / 1024) +
                                  " KiB; it is larger, so every default is kept");
        return result;
    }
    // A UTF-8 byte-order mark, as some editors write it, is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    const std::vector<Entry> entries = Entries();
    std::istringstream lines(text);
    std::string raw;
    std::string section;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const SettingsLine read = ReadSettingsLine(raw);
        const std::string& line = read.text;
        if (read.kind == SettingsLine::kNothing) {
            continue;
        }
        if (read.kind == SettingsLine::kHeader) {
            const std::string& name = read.section;
            const bool known = std::any_of(entries.begin(), entries.end(),
                                           [&](const Entry& e) { return e.section == name; });
            if (!known) {
                result.warnings.push_back(Where(fileName, number) +
                                          "expected [keys], [window], [sound], [controller] or "
                                          "[scores], "
                                          "got '" +
                                          line + "'; its lines are ignored");
            }
            // The mark "?" makes the lines up to the next header pass silently. An empty section
            // is left for the time before the first header, which gets its own wording below.
            section = known ? name : "?";
            continue;
        }
        const std::string& name = read.name;
        const std::string& value = read.value;
        if (section == "?") {
            continue;  // told once, at the section's header
        }
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.section == section && e.name == name;
        });
        if (entry == entries.end()) {
            std::string known;
            for (const Entry& e : entries) {
                if (e.section == section) {
                    known += (known.empty() ? "" : ", ") + e.name;
                }
            }
            result.warnings.push_back(Where(fileName, number) +
                                      (section.empty()
                                           ? "expected a [section] before the first setting"
                                           : "expected 'NAME = VALUE' with NAME one of " + known) +
                                      ", got '" + line + "'");
            continue;
        }
        // Each line is tried on a copy, so a reader that fails partway cannot leave a half-changed
        // setting. A later good line for the same name replaces an earlier one.
        Settings tried = result.settings;
        std::string why;
        if (!entry->read(value, tried, why)) {
            result.warnings.push_back(Where(fileName, number) + "expected " + entry->expected +
                                      " for " + entry->name + ", got '" + value + "'" +
                                      (why.empty() ? "" : ": " + why) + "; the default is kept");
            continue;
        }
        result.settings = std::move(tried);
    }
    return result;
}

namespace {

std::string ListText(const std::vector<int>& items, std::string (*name)(int)) {
    std::string text;
    for (const int item : items) {
        text += (text.empty() ? "" : ", ") + name(item);
    }
    return text.empty() ? "none" : text;
}

}  // namespace

std::string KeyListText(const std::vector<int>& keys) {
    return ListText(keys, KeyName);
}

std::string ButtonListText(const std::vector<int>& buttons) {
    return ListText(buttons, Gamepad::ButtonName);
}

std::string DefaultSettingsText() {
    // Keys, buttons, volumes and the dead zone are taken from a default Settings. The scale,
    // fullscreen, integer_scale and keep lines are typed out below, so a new default for one of
    // those has to be changed here as well.
    const Settings d;
    std::ostringstream out;
    out << "# Orbelune settings. Every line holds its default; change what you like.\n"
           "# A line that cannot be used is reported when the game starts, and its default\n"
           "# is kept. Options on the command line win over this file.\n"
           "\n"
           "[keys]\n"
           "# Key names (Left, Keypad 4, Space, Enter, Esc, Ctrl, Page Up, P, F5, ...) in\n"
           "# any case, separated by commas ('orbelune --list-keys' prints every one; a\n"
           "# comma where a name begins is the comma key); 'none' leaves an action without\n"
           "# a key. F12 saves a screenshot. The pause menu (P in a game) changes these\n"
           "# too, and saves them.\n";
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyBindings::Action>(a);
        out << ActionName(action) << " = " << KeyListText(d.bindings.keys[action]) << "\n";
    }
    out << "\n[window]\n"
           "# Window scale when windowed: a whole number 1..16, or auto for the largest that\n"
           "# fits the desktop.\n"
           "scale = auto\n"
           "# Start full screen (yes) or in a window (no); Alt+Enter switches at any time.\n"
           "fullscreen = yes\n"
           "# Full screen at the largest whole-number scale, black borders around it.\n"
           "integer_scale = no\n"
           "\n[sound]\n"
           "# Percent, 0..100.\n"
           "music_volume = "
        << d.musicVolume
        << "\n"
           "effects_volume = "
        << d.effectsVolume
        << "\n"
           "\n[controller]\n"
           "# How far (percent of its travel, 0..90) the left stick moves before it steers.\n"
           "dead_zone = "
        << d.deadZone
        << "\n"
           "# Buttons by SDL's names (a, b, x, y, back, start, leftshoulder, ...), separated\n"
           "# by commas, or none. The d-pad and the left stick steer; Back is Escape unless it\n"
           "# pauses; the pause button is Enter in the title menu.\n";
    for (int a = 0; a < PadBindings::kActionCount; ++a) {
        const auto action = static_cast<PadBindings::Action>(a);
        out << PadActionName(action) << " = " << ButtonListText(d.padBindings.buttons[action])
            << "\n";
    }
    out << "\n[scores]\n"
           "# Keep every finished game's replay and a table of the 10 best in\n"
           "# $XDG_STATE_HOME/orbelune (~/.local/state/orbelune); orbelune --scores lists them.\n"
           "keep = no\n";
    return out.str();
}

}  // namespace orbelune
