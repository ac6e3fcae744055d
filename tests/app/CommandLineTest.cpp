/*
 * Pins down how ParseCommandLine turns arguments into options and how ParseInputScript turns text
 * into key events. Accepted input is checked field by field, refused input by its error: word for
 * word for the command line, by line number for scripts. Changing an option's range or the wording
 * of a message therefore means changing the table here too.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"

namespace orbelune {
namespace {

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    const ParseOutcome p = ParseCommandLine({"--data",       "d",
                                             "--windowed",   "--scale=3",
                                             "--headless",   "--fast",
                                             "--frames",     "600",
                                             "--seed=42",    "--input",
                                             "in.txt",       "--trace",
                                             "t.jsonl",      "--screenshot",
                                             "5:a.png",      "--screenshot=9:b.png",
                                             "--record",     "r.dmo",
                                             "--invincible", "--integer-scale",
                                             "--stage",      "2",
                                             "--play",       "r=eJw",
                                             "--link=best",  "--scores"});
    // Stops the test at once, since the fields mean little after a parse error, and prints the
    // error itself.
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_TRUE(o.windowed && o.headless && o.fast && o.invincible && o.integerScale);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.recordFile, "r.dmo");
    // The size is asserted before the list is indexed. Two entries show that a repeated
    // --screenshot adds to the list instead of replacing the first.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].pass, 9);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.startStage, 2);
    // The value has an equals sign of its own and must arrive whole, not split as a joined option
    // would be.
    EXPECT_EQ(o.play, "r=eJw");
    EXPECT_EQ(o.linkReplay, "best");
    EXPECT_TRUE(o.scores);
    // The first of the two values may be joined to the option, but the second is a separate
    // argument. The trailing --fast shows that exactly two values are taken and parsing goes on
    // after them.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--export-demo", "game.replay", "Demo.dmo", "--fast"},
          std::vector<std::string>{"--export-demo=game.replay", "Demo.dmo", "--fast"}}) {
        const ParseOutcome e = ParseCommandLine(args);
        ASSERT_EQ(e.error, "") << args[0];
        EXPECT_EQ(e.options.exportReplay, "game.replay");
        EXPECT_EQ(e.options.exportDemoFile, "Demo.dmo");
        EXPECT_TRUE(e.options.fast);
    }
}

TEST(CommandLine, WithoutOptionsTheGamePlaysAsItAlwaysHas) {
    const Options o = ParseCommandLine({}).options;
    EXPECT_FALSE(o.windowed || o.headless || o.fast || o.invincible || o.checkData);
    // Unlike the plain flags above, these options carry values, and without their option they must
    // test as not set.
    EXPECT_FALSE(o.dataDir || o.frames || o.seed || o.traceFile || o.recordFile);
    EXPECT_EQ(o.startStage, 1);
    EXPECT_EQ(o.scale, 0);  // the window's scale is chosen to fit the desktop
    EXPECT_FALSE(o.integerScale);
}

TEST(CommandLine, RefusesWhatItCannotReadAndSaysWhatItTakes) {
    // The largest signed 64-bit number, 2^63 - 1. The seed's limit in the table is the unsigned
    // one, 2^64 - 1.
    const std::string upToLong = "from 0 to 9223372036854775807";
    // Each row pairs arguments with the full message expected. Ranges are probed just outside
    // their ends, such as 0 and 17 for a scale of 1 to 16. An empty joined value is a bad value
    // for --data, but for --export-demo it counts as a missing one.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--frames"}, "option '--frames' needs a value: a whole number " + upToLong},
        {{"--frames", "-1"},
         "bad value '-1' for option '--frames': expected a whole number " + upToLong},
        {{"--frames", "1x"},
         "bad value '1x' for option '--frames': expected a whole number " + upToLong},
        {{"--scale", "0"},
         "bad value '0' for option '--scale': expected a whole number from 1 to 16"},
        {{"--scale=17"},
         "bad value '17' for option '--scale': expected a whole number from 1 to 16"},
        {{"--stage", "3"}, "bad value '3' for option '--stage': expected 1 or 2"},
        {{"--screenshot", "5"},
         "bad value '5' for option '--screenshot': expected N:FILE.png, N a frame number " +
             upToLong},
        {{"--screenshot", "x:a.png"},
         "bad value 'x:a.png' for option '--screenshot': expected N:FILE.png, N a frame number " +
             upToLong},
        {{"--seed", "-4"},
         "bad value '-4' for option '--seed': expected a whole number from 0 to "
         "18446744073709551615"},
        {{"--data="}, "bad value '' for option '--data': expected a folder"},
        {{"--trace", ""}, "bad value '' for option '--trace': expected a file name"},
        {{"--config="}, "bad value '' for option '--config': expected a file name"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--fast=1"}, "option '--fast' takes no value, got '--fast=1'"},
        {{"--play"},
         "option '--play' needs a value: a replay file, best, or a replay link (r=...)"},
        {{"--export-demo", "game.replay"},
         "option '--export-demo' needs two values: a replay and a file name"},
        {{"--export-demo=", "Demo.dmo"},
         "option '--export-demo' needs two values: a replay and a file name"},
        {{"--scores=yes"}, "option '--scores' takes no value, got '--scores=yes'"},
    };
    for (const auto& [args, error] : bad) {
        EXPECT_EQ(ParseCommandLine(args).error, error) << args[0];
    }
}

TEST(InputScript, ReadsEventsInPassOrderAndStopsAtABadLine) {
    // Passes run 10, 3, 4, 10 in the text, so the events must come out sorted as 3, 4, 10, 10. A
    // comment line, a trailing comment and a blank line yield no events.
    std::istringstream good(
        "# warm up\n10 Space down\n3 Return down  # start\n\n4 Return up\n"
        "10 KP8 down\n");
    const InputScript s = ParseInputScript(good);
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[0].pass, 3);
    EXPECT_EQ(s.events[0].key.name, "Return");
    EXPECT_TRUE(s.events[0].down);
    EXPECT_FALSE(s.events[1].down);
    EXPECT_EQ(s.events[2].key.name, "Space");  // same pass: file order kept
    // The second event of pass 10, which also shows that a key's name is resolved to its scan
    // code.
    EXPECT_EQ(s.events[3].key.scanCode, 72);

    // In turn: an unknown key, a state that is neither down nor up, a negative pass, an extra
    // word, a pass too large and a missing pass. The large one would fit in 64 bits, so the limit
    // for passes lies lower.
    for (const char* text : {"5 Jump down\n", "5 Up sideways\n", "-1 Up down\n", "5 Up down x\n",
                             "99999999999999 Up down\n", "Up down\n"}) {
        std::istringstream in(std::string("1 Up down\n") + text);
        const InputScript bad = ParseInputScript(in);
        // A good first line puts the bad one second, which shows that lines are counted from 1.
        EXPECT_NE(bad.error.find("line 2"), std::string::npos) << text;
        // The event read before the bad line is kept, so callers have to look at `error` and not
        // at whether the list is empty.
        EXPECT_EQ(bad.events.size(), 1u) << text;
    }
}

}  // namespace
}  // namespace orbelune
