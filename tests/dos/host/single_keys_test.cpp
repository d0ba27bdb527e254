#include "dos/host/single_keys.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using dos::host::takeKey;

// The bytes a terminal sent, as a pipe that ends after them.
class Typed {
  public:
    explicit Typed(std::string_view bytes) {
        EXPECT_EQ(::pipe(fds_), 0);
        EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fds_[1]);
    }
    ~Typed() { ::close(fds_[0]); }
    int fd() const { return fds_[0]; }
    std::string rest() const {
        std::string left;
        char c = 0;
        while (::read(fds_[0], &c, 1) == 1)
            left += c;
        return left;
    }

  private:
    int fds_[2] = {-1, -1};
};

TEST(TakeKey, TakesAKeysWholeSequenceAndLeavesTheKeyTypedAfterIt) {
    const struct {
        std::string_view typed;
        std::optional<char> key;
        std::string_view left;
    } cases[] = {
        {"ab", 'a', "b"},
        {"\x1b[Bx", '\x1b', "x"},    // Down
        {"\x1b[21~x", '\x1b', "x"},  // F10
        {"\x1b[1;5Ax", '\x1b', "x"}, // Ctrl+Up
        {"\x1b[[Ax", '\x1b', "x"},   // the Linux console's F1
        {"\x1bOPx", '\x1b', "x"},    // F1 as SS3
        {"\x1bhx", '\x1b', "x"},     // Alt+H
        {"\x1b", '\x1b', ""},        // Esc alone
        {"\x03y", '\x03', "y"},      // Ctrl+C is a key
        {"", std::nullopt, ""},      // the end of the input
    };
    for (const auto& c : cases) {
        const Typed typed(c.typed);
        EXPECT_EQ(takeKey(typed.fd()), c.key) << ::testing::PrintToString(std::string(c.typed));
        EXPECT_EQ(typed.rest(), c.left) << ::testing::PrintToString(std::string(c.typed));
    }
}

TEST(TakeKey, AWaitThatGivesUpTakesNothing) {
    const Typed typed("k");
    EXPECT_EQ(takeKey(typed.fd(), [](int) { return false; }), std::nullopt);
    EXPECT_EQ(typed.rest(), "k");
}

} // namespace
