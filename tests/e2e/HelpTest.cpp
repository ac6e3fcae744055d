// What the program says of itself: --help, the manual page and the README name the same options
// and exit statuses, and --list-keys prints the key names the settings file takes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

using Names = std::set<std::string>;

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Source(const std::string& file) {
    const std::string text = Text(std::filesystem::path(ORBELUNE_SOURCE_DIR) / file);
    EXPECT_FALSE(text.empty()) << "cannot read " << file;
    return text;
}

// Every match of the pattern's first group.
Names Matches(const std::string& text, const std::string& pattern) {
    Names found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[1].str());
    }
    return found;
}

const std::string kOption = "(--[a-z][a-z-]*)";

// From the line that starts with `heading` to the next line that starts with `next` (or the end).
std::string Section(const std::string& text, const std::string& heading, const std::string& next) {
    const std::size_t start = text.find("\n" + heading);
    if (start == std::string::npos) {
        ADD_FAILURE() << "no section " << heading;
        return {};
    }
    const std::size_t end = text.find("\n" + next, start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The manual page as text: its "\-" are hyphens.
std::string ManualPage() {
    return std::regex_replace(Source("dist/orbelune.6"), std::regex(R"(\\-)"), "-");
}

TEST(Help, TheHelpTheManualPageAndTheReadmeNameTheSameOptionsAndExitStatuses) {
    const GameRun help = RunShell("'" + std::string(ORBELUNE_BINARY) + "' --help");
    ASSERT_EQ(help.status, 0) << help.output;
    const Names helpOptions = Matches(help.output, "\n  " + kOption);
    // Every option the help names is one the program takes.
    ASSERT_GE(helpOptions.size(), 20u) << help.output;
    for (const std::string& option : helpOptions) {
        EXPECT_EQ(ParseCommandLine({option}).error.rfind("unknown option", 0), std::string::npos)
            << option;
    }
    EXPECT_EQ(Matches(help.output, kOption), helpOptions) << "mentioned but not listed";

    const std::string man = ManualPage();
    EXPECT_EQ(Matches(Section(man, ".SH OPTIONS", ".SH "), kOption), helpOptions);
    EXPECT_EQ(Matches(man, kOption), helpOptions) << "the manual page mentions another option";

    const std::string readme = Source("README.md");
    EXPECT_EQ(Matches(Section(readme, "## Options", "## "), kOption), helpOptions);

    const Names statuses = {"0", "1", "2", "3", "4"};
    EXPECT_EQ(Matches(Section(help.output, "Exit status:", "\n"), "\n  ([0-9]+)  "), statuses);
    EXPECT_EQ(Matches(Section(man, ".SH EXIT STATUS", ".SH "), "\n\\.TP\n\\.B ([0-9]+)\n"),
              statuses);
    EXPECT_EQ(Matches(Section(readme, "## Options", "## "), "\n\\| ([0-9]+) \\|"), statuses);
}

TEST(Help, ListKeysPrintsTheNamesTheSettingsFileTakes) {
    const GameRun run = RunShell("'" + std::string(ORBELUNE_BINARY) + "' --list-keys");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, KeyListText());
    for (const char* name :
         {"\nReturn  ", " Enter\n", " Esc\n", "  Ctrl, ", "\nPageUp  ", "\nKeypad 8  ", "\n,  "}) {
        EXPECT_NE(run.output.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace orbelune::e2e
