// What the input script's reader makes of lines no script holds.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "app/InputScript.h"

namespace orbelune {
namespace {

// Lines padded with trailing blanks to a length: still the same event.
std::string Padded(const std::string& line, std::size_t length) {
    return line + std::string(length - line.size(), ' ');
}

TEST(InputScript, ALineLongerThanAnyScriptsStopsTheReadingThere) {
    struct Case {
        std::string text;
        std::size_t events;
        std::string error;
    };
    const std::size_t max = kMaxScriptLineBytes;
    const Case cases[] = {
        {"1 Up down\n" + Padded("2 Up up", max) + "\n", 2, ""},
        {"1 Up down\n" + Padded("2 Up up", max), 2, ""},  // the last line, without its end
        {"1 Up down\n" + Padded("2 Up up", max + 1) + "\n3 Up down\n", 1,
         "line 2: longer than 4096 bytes"},
        {std::string(1 << 20, '\0'), 0, "line 1: longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        const InputScript s = ParseInputScript(in);
        EXPECT_EQ(s.error, c.error) << c.text.size();
        EXPECT_EQ(s.events.size(), c.events) << c.text.size();
    }
}

// A stream whose reading fails after its first line, as a file on a failing disk does.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer() { setg(line_, line_, line_ + sizeof(line_) - 1); }

protected:
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    char line_[11] = "1 Up down\n";
};

TEST(InputScript, AReadThatFailsIsNamedByItsLine) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    const InputScript s = ParseInputScript(in);
    EXPECT_EQ(s.error, "line 2: cannot be read");
    EXPECT_EQ(s.events.size(), 1u);
}

}  // namespace
}  // namespace orbelune
