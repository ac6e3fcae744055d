/*
 * Checks that Lower turns ASCII capitals into small letters and passes digits, punctuation, an
 * empty string and bytes above 0x7F through unchanged, so UTF-8 text survives it.
 */
#include "platform/files/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace orbelune {
namespace {

// Takes each pair through Lower; the last one is a two-byte capital letter in UTF-8, which must
// come back byte for byte.
TEST(TextTest, LowerLowersLettersAndLeavesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"LLVMpipe", "llvmpipe"},
        {"Keypad 4, AUTO", "keypad 4, auto"},
        {"", ""},
        {"\xC3\x84x", "\xC3\x84x"},  // bytes of UTF-8 are not letters here
    };
    for (const auto& [text, lowered] : cases) {
        EXPECT_EQ(Lower(text), lowered) << text;
    }
}

}  // namespace
}  // namespace orbelune
