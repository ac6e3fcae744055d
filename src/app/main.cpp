// Orbelune: entry point.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DataCheck.h"
#include "app/GameHeap.h"
#include "app/KeptGames.h"
#include "app/ReplayCommands.h"
#include "app/SettingsFile.h"
#include "platform/browser/Browser.h"
#include "platform/files/DataFolder.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileWarnings.h"

using namespace orbelune;

int main(int argc, char** argv) {
    UseGameHeap();
    const std::string program = argc > 0 ? argv[0] : "orbelune";
    const std::vector<std::string> args(argv + 1, argv + argc);
    ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "orbelune: " << parsed.error << "\nTry '" << program << " --help'.\n";
        return kExitCannotStart;
    }
    const std::filesystem::path settingsFile =
        parsed.options.configFile
            ? std::filesystem::path(*parsed.options.configFile)
            : DefaultSettingsPath([](const char* n) { return std::getenv(n); });
    if (parsed.options.writeConfig && !parsed.options.help && !parsed.options.version) {
        return WriteDefaultSettings(settingsFile, std::cerr) ? 0 : 1;
    }
    // The settings file first, then the command line over it.
    Settings settings;
    const bool replayCommand =
        parsed.options.scores || parsed.options.exportReplay || parsed.options.linkReplay;
    if (!parsed.options.checkData && !parsed.options.help && !parsed.options.version &&
        !parsed.options.listKeys && !replayCommand) {
        // A page keeps the file in the browser's storage: read in before it is read.
        if (!settingsFile.empty() && !BrowserMountSettings(settingsFile.parent_path().string())) {
            std::cerr << "orbelune: the browser's storage for the settings cannot be used\n";
        }
        settings = LoadSettings(settingsFile, parsed.options.configFile.has_value(), std::cerr);
        parsed = ParseCommandLine(args, OptionsFromSettings(settings, Options{}));
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << UsageText(program);
        return 0;
    }
    if (options.version) {
        std::cout << "orbelune " << ORBELUNE_VERSION << "\n";
        return 0;
    }
    if (options.listKeys) {
        std::cout << KeyListText();
        return 0;
    }
    const auto getenv = [](const char* n) { return std::getenv(n); };
    if (options.scores) {
        return PrintScores(StateFolder(getenv), std::cout, std::cerr);
    }
    if (options.exportReplay) {
        return ExportDemo(*options.exportReplay, *options.exportDemoFile, StateFolder(getenv),
                          std::cerr);
    }
    if (options.linkReplay) {
        return PrintLink(*options.linkReplay, StateFolder(getenv), std::cout, std::cerr);
    }

    std::optional<std::filesystem::path> dataOption;
    if (options.dataDir) {
        dataOption = *options.dataDir;
        // The folder the player named or nothing: another folder's data would hide the mistake.
        if (const std::string problem = DataFolderProblem(*dataOption); !problem.empty()) {
            std::cerr << "orbelune: --data " << dataOption->string() << ": " << problem << "\n";
            return kExitCannotStart;
        }
    }
    const DataFolderResult choice = FindDataFolder(DataFolderSources::FromProcess(dataOption));
    std::ostringstream notice;
    if (!choice.folder) {
        notice << "orbelune: no data folder (Image/ or Sound/) found; looked in:";
        for (const auto& place : choice.searched) {
            notice << "\n  " << place.string();
        }
    }
    DataPaths paths(choice.folder.value_or(std::filesystem::current_path()));

    if (options.checkData) {
        if (!notice.str().empty()) {
            std::cerr << notice.str() << "\n";
        }
        return RunDataCheck(paths, std::cout);
    }
    // While playing, every data file the game cannot use is named once on standard error (with
    // no data folder at all, the one message above says it for every file).
    if (choice.folder) {
        SetFileWarnings(&std::cerr);
    }
    App app(options, std::move(paths), std::move(settings));
    app.SetSettingsFile(settingsFile);
    // Shown in a message box too once the window is up: a player who started the game from a
    // menu sees no terminal.
    app.SetStartupNotice(notice.str());
    return app.Run();
}
