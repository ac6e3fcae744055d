#include "platform/files/ByteOrder.h"

#include <gtest/gtest.h>

namespace orbelune {
namespace {

TEST(ByteOrderTest, FieldsReadInTheirFileOrder) {
    // Top bits set, so that a sign carried into a wider type shows.
    const std::uint8_t b[] = {0x01, 0x02, 0x03, 0x04, 0xFF, 0x80};
    EXPECT_EQ(Le16(b, 0), 0x0201u);
    EXPECT_EQ(Le16(b, 4), 0x80FFu);
    EXPECT_EQ(Le32(b, 0), 0x04030201u);
    EXPECT_EQ(Le32(b, 2), 0x80FF0403u);
    EXPECT_EQ(Be32(b, 0), 0x01020304u);
    EXPECT_EQ(Be32(b, 2), 0x0304FF80u);
}

}  // namespace
}  // namespace orbelune
