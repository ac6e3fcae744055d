// Orbelune: entry point.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DataCheck.h"
#include "app/SettingsFile.h"
#include "platform/DataFolder.h"
#include "platform/DataPaths.h"

using namespace orbelune;

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "orbelune";
    const std::vector<std::string> args(argv + 1, argv + argc);
    ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "orbelune: " << parsed.error << "\nTry '" << program << " --help'.\n";
        return 2;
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
    if (!parsed.options.checkData && !parsed.options.help && !parsed.options.version) {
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

    std::optional<std::filesystem::path> dataOption;
    if (options.dataDir) {
        dataOption = *options.dataDir;
    }
    const DataFolderResult choice = FindDataFolder(DataFolderSources::FromProcess(dataOption));
    if (!choice.folder) {
        std::cerr << "orbelune: no data folder (Image/ or Sound/) found; looked in:\n";
        for (const auto& place : choice.searched) {
            std::cerr << "  " << place.string() << "\n";
        }
    }
    std::error_code same;
    if (dataOption &&
        (!choice.folder || !std::filesystem::equivalent(*choice.folder, *dataOption, same))) {
        std::cerr << "orbelune: " << dataOption->string() << " holds neither Image/ nor Sound/\n";
    }
    std::filesystem::path folder = choice.folder.value_or(std::filesystem::current_path());
    if (options.checkData && dataOption) {
        folder = *dataOption;  // check the folder the player named, not another one
    }
    DataPaths paths(folder);

    if (options.checkData) {
        return RunDataCheck(paths, std::cout);
    }
    App app(options, std::move(paths), std::move(settings));
    return app.Run();
}
