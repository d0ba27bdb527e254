#include "ui/terminal/input_reader.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(InputReader, EscdelayIsAWholeNumberOfMillisecondsElseTheDefault) {
    const std::pair<const char*, ui::Millis> cases[] = {
        {"100", 100ms}, {"0", 0ms},    {nullptr, 25ms},
        {"", 25ms},     {"-5", 25ms},  {"+5", 25ms},
        {"10ms", 25ms}, {" 10", 25ms}, {"99999999999", 25ms},
    };
    for (const auto& [value, delay] : cases)
        EXPECT_EQ(ui::terminal::escapeDelayFrom(value), delay) << (value ? value : "unset");
}

} // namespace
