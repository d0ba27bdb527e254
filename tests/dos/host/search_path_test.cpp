#include "dos/host/search_path.h"

#include <gtest/gtest.h>

namespace dos::host {
namespace {

using Directories = std::vector<std::string>;

TEST(SearchPath, ReadsPathAsAShellDoes) {
    const std::pair<std::optional<std::string_view>, Directories> cases[] = {
        {"/usr/local/bin:/usr/bin", {"/usr/local/bin", "/usr/bin"}},
        {"/a::/b:", {"/a", ".", "/b", "."}}, // empty entries: the current directory
        {":", {".", "."}},
        {"", {"."}},
        {"bin:/a/", {"bin", "/a/"}},
        {std::nullopt, {"/bin", "/usr/bin"}}, // no PATH at all: the host's default
    };
    for (const auto& [value, directories] : cases)
        EXPECT_EQ(searchPathDirectories(value), directories) << value.value_or("(none)");
}

TEST(SearchPath, TheFirstDirectoryWithAnAnswerWins) {
    const Directories directories{"/a", "/b", "/c", "/d"};
    std::vector<std::string> asked;
    const auto found = searchAlong(directories, [&](const std::string& d) {
        asked.push_back(d);
        return d == "/b" || d == "/c" ? std::optional<std::string>(d + "/prog") : std::nullopt;
    });
    EXPECT_EQ(found, "/b/prog");
    EXPECT_EQ(asked, (Directories{"/a", "/b"}));
    EXPECT_EQ(searchAlong(Directories{}, [](const std::string&) { return true; }), false);
}

} // namespace
} // namespace dos::host
