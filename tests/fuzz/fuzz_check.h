#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Stops the program when a property of the target fails: libFuzzer keeps the input as a crash,
// and a replay of the corpus fails.
inline void require(bool holds, std::string_view property) {
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(property.size()),
                 property.data());
    std::abort();
}

} // namespace fuzz
