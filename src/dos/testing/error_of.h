#pragma once

#include "text/run_time_error.h"

#include <optional>

namespace dos::testing {

// The run-time error an action raises, whole, or none.
template <typename Action> std::optional<text::RunTimeError> runTimeErrorOf(Action&& action) {
    try {
        action();
    } catch (const text::RunTimeError& e) {
        return e;
    }
    return std::nullopt;
}

// Its code alone: EXPECT_EQ(errorOf([&] { ... }), code).
template <typename Action> std::optional<text::ErrorCode> errorOf(Action&& action) {
    if (const auto error = runTimeErrorOf(action))
        return error->code();
    return std::nullopt;
}

} // namespace dos::testing
