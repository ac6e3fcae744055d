/*
 * A replay file's text is turned into a link of the form "r=" plus base64url characters, and back
 * again. The round trip must survive the ways a link gets pasted or rewritten, and damage must
 * give no replay plus a reason. IsReplayLink only tells whether a text looks like a link;
 * ReplayFromLink does the decoding and can still fail on such a text.
 */
#include "app/ReplayLink.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelune {
namespace {

// Run lengths go through 2 to 18 and start over, as in "A2JD13M" to "A18JD13M". The repetition
// lets the link come out far shorter than the file, which the size check relies on.
std::string SampleFile() {
    std::string text = "orbelune replay 1\ndata 0123456789abcdef\nmoves\n";
    for (int i = 0; i < 400; ++i) {
        text += "A" + std::to_string(i % 17 + 2) + "JD13M";
    }
    return text + "\n";
}

TEST(ReplayLinkTest, ALinkHoldsTheReplayFileAsAnAddressMayCarryIt) {
    const std::string file = SampleFile();
    const std::string link = LinkText(file);
    ASSERT_TRUE(link.starts_with("r="));
    // The search starts at index 2 to step over "r=", since the equals sign is not among the
    // allowed characters.
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789-_",
                                     2),
              std::string::npos)
        << "nothing an address would have to escape";
    EXPECT_LT(link.size(), file.size() / 4);
    // Pasted as the bare text, as a whole address, or with the line end a chat program adds.
    for (const std::string& text : {link, "https://example.org/games/orbelune.html#" + link,
                                    "orbelune.html?x=1#" + link, link + "\n"}) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_TRUE(IsReplayLink(text));
        std::string why;
        const auto back = ReplayFromLink(text, &why);
        ASSERT_TRUE(back.has_value()) << why;
        EXPECT_EQ(*back, file);
    }
    // Plain base64, as a program may turn it back into, with padding.
    std::string plain = link;
    for (char& c : plain) {
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    // The two characters of "r=" are not base64, so they are left out when padding to a multiple
    // of four.
    while ((plain.size() - 2) % 4 != 0) {
        plain += '=';
    }
    // A null reason pointer is allowed. If decoding fails, value_or gives an empty text, which
    // cannot equal the file.
    EXPECT_EQ(ReplayFromLink(plain, nullptr).value_or(""), file);
}

TEST(ReplayLinkTest, WhatIsNoReplayLinkIsToldApart) {
    // The last text does contain "r=", but neither at its start nor right after a "#".
    for (const char* text : {"game.replay", "best", "", "https://example.org/orbelune.html",
                             "https://example.org/orbelune.html#play", "./r=file"}) {
        EXPECT_FALSE(IsReplayLink(text)) << text;
    }
}

TEST(ReplayLinkTest, ADamagedLinkGivesNothingAndSaysWhy) {
    const std::string link = LinkText(SampleFile());
    std::string changed = link;
    // Picks B if the character is already A, so the link is sure to differ from the original.
    changed[link.size() / 2] = changed[link.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    // Each reason is a fragment to be found in the message, not the whole of it.
    const Case cases[] = {
        {"no r=", "https://example.org/orbelune.html#q=1", "not a replay link"},
        {"empty", "r=", "a damaged replay link"},
        {"a character that is no base64", "r=abc$def", "not base64url"},
        {"cut short", link.substr(0, link.size() - 9), "a damaged replay link"},
        {"a character changed", changed, "a damaged replay link"},
        {"one base64 character too many", link + "A", "a damaged replay link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(ReplayFromLink(c.text, &why).has_value());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace orbelune
