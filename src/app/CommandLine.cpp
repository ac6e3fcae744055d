/*
 * Turns the argument list into an Options in one left-to-right pass, and builds the texts for
 * --help and --list-keys. Two tables drive the parser, one for options that stand alone and one
 * for those that take a value; their lambdas write straight into the Options being returned, so a
 * later option overrides an earlier one. --export-demo, with its two values, is handled before
 * either table. The first refused argument ends the pass with a message in error, and options then
 * hold whatever was set up to that point.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include "app/Settings.h"
#include "app/Text.h"
#include "platform/input/KeyNames.h"

namespace orbelune {

namespace {

// The first colon splits the text, so the file name may hold more of them: "12:a:b.png" is frame
// 12 and file a:b.png. A missing colon, or nothing after it as in "12:", fails before out is
// touched; a bad number fails after file has been set.
bool ParseScreenshot(const std::string& text, ScreenshotRequest& out) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) {
        return false;
    }
    out.file = text.substr(colon + 1);
    return ReadNumber(std::string_view(text).substr(0, colon), 0L, std::numeric_limits<long>::max(),
                      out.pass);
}

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options start) {
    ParseOutcome result;
    result.options = std::move(start);
    // The lambdas below capture this reference and change result.options in place, so it must not
    // be moved out while the tables are in use.
    Options& o = result.options;

    using Flag = std::function<void()>;
    // How a value is read (false when it cannot be), and what is accepted, for the player told
    // that a value was refused.
    struct Valued {
        std::function<bool(const std::string&)> read;
        std::string accepts;
    };
    // The width of long differs between platforms, so the limits told to the player are computed,
    // not written out.
    const std::string upToLong = std::to_string(std::numeric_limits<long>::max());
    const std::string upToSeed = std::to_string(std::numeric_limits<unsigned long>::max());
    const std::map<std::string, Flag> flags = {
        {"--windowed", [&] { o.windowed = true; }},
        {"--fullscreen", [&] { o.windowed = false; }},
        {"--headless", [&] { o.headless = true; }},
        {"--fast", [&] { o.fast = true; }},
        {"--integer-scale", [&] { o.integerScale = true; }},
        {"--check-data", [&] { o.checkData = true; }},
        {"--invincible", [&] { o.invincible = true; }},
        {"--write-config", [&] { o.writeConfig = true; }},
        {"--list-keys", [&] { o.listKeys = true; }},
        {"--scores", [&] { o.scores = true; }},
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
    };
    // Makes the reader for a text option. The inner lambda refers to the Options member itself,
    // which outlives this call. An empty text is stored but refused, so --data= ends the parse
    // with an error.
    const auto text = [](std::optional<std::string>& field) {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    // Each accepts text ends the error message and has to match the range its reader checks.
    // --scale starts at 1, so the 0 that means the largest fitting scale cannot be asked for here.
    const std::map<std::string, Valued> valued = {
        {"--data", {text(o.dataDir), "a folder"}},
        {"--scale",
         {[&](const std::string& v) { return ReadNumber(v, 1, kMaxWindowScale, o.scale); },
          "a whole number from 1 to " + std::to_string(kMaxWindowScale)}},
        {"--frames",
         {[&](const std::string& v) {
              // The optional must hold a number before *o.frames can be passed as the place to
              // read into; dereferencing it empty would be undefined. --seed does the same.
              long n = 0;
              o.frames = n;
              return ReadNumber(v, 0L, std::numeric_limits<long>::max(), *o.frames);
          },
          "a whole number from 0 to " + upToLong}},
        {"--seed",
         {[&](const std::string& v) {
              unsigned long n = 0;
              o.seed = n;
              return ReadNumber(v, 0UL, std::numeric_limits<unsigned long>::max(), *o.seed);
          },
          "a whole number from 0 to " + upToSeed}},
        {"--input", {text(o.inputFile), "a file name"}},
        {"--config", {text(o.configFile), "a file name"}},
        {"--trace", {text(o.traceFile), "a file name"}},
        {"--record", {text(o.recordFile), "a file name"}},
        {"--play", {text(o.play), "a replay file, best, or a replay link (r=...)"}},
        {"--link", {text(o.linkReplay), "a replay file, best, or a replay link"}},
        {"--screenshot",
         {[&](const std::string& v) {
              // Read into a local first, so a refused request never reaches the list. Each
              // accepted one is appended, which lets the option repeat.
              ScreenshotRequest r;
              if (!ParseScreenshot(v, r)) {
                  return false;
              }
              o.screenshots.push_back(r);
              return true;
          },
          "N:FILE.png, N a frame number from 0 to " + upToLong}},
        {"--stage",
         {[&](const std::string& v) { return ReadNumber(v, 1, 2, o.startStage); }, "1 or 2"}},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names starting with -- are split, at the first '=': --play=r=abc gives the name
        // --play and the value r=abc, while -h=x stays whole and ends as unknown. --data= yields
        // an empty value, not an absent one, so the next argument is not taken in its place.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // The one option of two values: --export-demo REPLAY FILE (or --export-demo=REPLAY FILE).
        if (name == "--export-demo") {
            const std::size_t needed = value ? 1 : 2;
            // The bounds test comes first because it makes args[i + 1] and args[i + needed] valid
            // to read. With --export-demo a b alone, i is 0 and 0 + 2 is below 3, so it passes;
            // without b, 2 >= 2 is refused.
            if (i + needed >= args.size() || (value && value->empty()) || args[i + 1].empty() ||
                args[i + needed].empty()) {
                result.error = "option '--export-demo' needs two values: a replay and a file name";
                return result;
            }
            o.exportReplay = value ? *value : args[i + 1];
            // The file name is the last argument used in both forms; stepping i onto it leaves the
            // loop's own ++i to move past.
            o.exportDemoFile = args[i + needed];
            i += needed;
            continue;
        }
        if (auto f = flags.find(name); f != flags.end()) {
            // A value is refused, not ignored: --windowed=no would otherwise turn the window on.
            if (value) {
                result.error = "option '" + name + "' takes no value, got '" + args[i] + "'";
                return result;
            }
            f->second();
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (!value) {
            // The next argument is taken whatever it looks like: in --data --fast the folder is
            // --fast. Advancing i keeps the loop from reading it again as an option.
            if (i + 1 >= args.size()) {
                result.error = "option '" + name + "' needs a value: " + v->second.accepts;
                return result;
            }
            value = args[++i];
        }
        if (!v->second.read(*value)) {
            result.error = "bad value '" + *value + "' for option '" + name + "': expected " +
                           v->second.accepts;
            return result;
        }
    }
    return result;
}

// The same options and exit statuses as the manual page (dist/orbelune.6) and the README; a test
// holds the three together.
std::string UsageText(const std::string& program) {
    // The scale range is written out in this text while the parser takes it from kMaxWindowScale,
    // so a change to that constant has to be repeated here.
    return "Usage: " + program +
           " [OPTION]...\n"
           "Orbelune, a two-stage horizontally scrolling shooter.\n"
           "\n"
           "Playing:\n"
           "  --windowed          play in a window (resizable, aspect kept)\n"
           "  --fullscreen        play full screen (the default); Alt+Enter toggles\n"
           "  --scale N           window scale when windowed, 1 to 16 (default: the largest\n"
           "                      that fits the desktop)\n"
           "  --integer-scale     full screen at the largest whole-number scale\n"
           "  --data DIR          the data folder, holding Image/ and Sound/; no other is tried\n"
           "  --check-data        check every data file and exit\n"
           "  --invincible        practice: the ship takes no damage\n"
           "  --stage N           practice: a new game starts at stage N, 1 or 2\n"
           "Settings:\n"
           "  --config FILE       read the settings from FILE (default\n"
           "                      $XDG_CONFIG_HOME/orbelune/orbelune.ini)\n"
           "  --write-config      write a settings file holding every default and exit\n"
           "  --list-keys         print every key name the settings file takes and exit\n"
           "Tests and recordings:\n"
           "  --headless          no window and no sound device\n"
           "  --fast              no frame pacing (tests, benchmarks)\n"
           "  --frames N          stop after N frames, exit status 0\n"
           "  --seed N            seed the random generator with N\n"
           "  --input FILE        scripted keys: lines 'PASS KEY down|up'\n"
           "  --trace FILE        write one JSON object per frame\n"
           "  --screenshot N:FILE.png  write the screen after frame N (may repeat)\n"
           "  --record FILE       write each game as a replay: FILE, then FILE-2, ...\n"
           "Replays and scores:\n"
           "  --play REPLAY       play a replay (a file, best, or a replay link r=...) and\n"
           "                      check it ends as recorded; F runs it four times as fast\n"
           "  --export-demo REPLAY FILE  write a replay's moves as a demo file (Demo.dmo)\n"
           "  --link REPLAY       print a replay as link text, for the page's address after #\n"
           "  --scores            print the best games kept ([scores] keep = yes) and exit\n"
           "\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n"
           "\n"
           "Keys: arrows or keypad 8/4/6/2 steer, Space fires, Up/Down/Enter use the menu,\n"
           "Escape leaves a game, a replay or the demo, P or Pause pauses and opens the pause\n"
           "menu, F12 saves a screenshot. A game controller: d-pad or left stick steer, A or\n"
           "B fire, Start is Enter in the menu and pause in a game, Back is Escape. The pause\n"
           "menu and the settings file change the keys, fire and pause buttons, sound and\n"
           "window.\n"
           "\n"
           "Exit status:\n"
           "  0  the window was closed, --frames ran out, or an option's work is done\n"
           "  1  EXIT was chosen in the title menu, --check-data found a bad file,\n"
           "     --write-config could not write the file, or --scores found the table damaged\n"
           "  2  the game could not start: a bad option, a --data folder it cannot use, an\n"
           "     input script or output file it cannot open, a replay that cannot be read (not\n"
           "     a replay, cut short), no display (--headless plays without one) or no window\n"
           "  3  a file it was asked to write (--trace, --record, --screenshot, --export-demo)\n"
           "     could not be written whole\n"
           "  4  --play: the replay did not play back as recorded\n";
}

std::string KeyListText() {
    std::string text =
        "Key names for the [keys] section of the settings file, one key a line: its own name,\n"
        "then the other names it goes by. Names are matched in any case; spaces, '_' and a '-'\n"
        "between two words do not count (Page Up, page_up and PageUp are one key), and a\n"
        "keypad key may also be written KP_ or Numpad (KP_8, Numpad 8).\n\n";
    constexpr std::size_t kNameColumn = 20;
    for (const KeyNames& key : KnownKeys()) {
        // A key needs at least one name, since front() of an empty list is undefined.
        std::string line = key.names.front();
        for (std::size_t i = 1; i < key.names.size(); ++i) {
            if (i == 1) {
                // The second name starts 20 characters in, or two spaces after a longer first
                // name: a 2-letter name is padded to 20, a 19-letter one to 21. A key with one
                // name gets no padding.
                line.resize(std::max(kNameColumn, line.size() + 2), ' ');
            } else {
                line += ", ";
            }
            line += key.names[i];
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace orbelune
