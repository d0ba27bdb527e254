#pragma once

#include "text/run_time_error.h"

#include <optional>
#include <ostream>

namespace text {

// How a test expects a run-time error: EXPECT_EQ(errorOf([&] { ... }), ErrorCode::DiskFull),
// EXPECT_EQ(errorOf(...), std::nullopt) for none, and errorOf(...).value().module() (file(),
// systemMessage()) for the rest of it. A failure shows the error's message and whatever else
// it names ("File not found in module MENUWIN, file C:\A.TXT (/tmp/c/A.TXT)"), or that none
// was raised.
inline bool operator==(const RunTimeError& error, ErrorCode code) {
    return error.code() == code;
}

inline void PrintTo(ErrorCode code, std::ostream* out) {
    *out << standardMessage(code);
}

inline void PrintTo(const RunTimeError& error, std::ostream* out) {
    *out << error.what();
    if (!error.module().empty())
        *out << " in module " << error.module();
    if (!error.file().empty())
        *out << ", file " << error.file();
    if (!error.systemMessage().empty())
        *out << ": " << error.systemMessage();
}

namespace testing {

// The run-time error `action` raises, or none.
template <typename Action> std::optional<RunTimeError> errorOf(Action&& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace testing
} // namespace text
