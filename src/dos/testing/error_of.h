#pragma once

#include "text/run_time_error.h"

#include <optional>

namespace dos::testing {

// The run-time error an action raises, or none: EXPECT_EQ(errorOf([&] { ... }), code).
template <typename Action> std::optional<text::ErrorCode> errorOf(Action&& action) {
    try {
        action();
    } catch (const text::RunTimeError& e) {
        return e.code();
    }
    return std::nullopt;
}

} // namespace dos::testing
