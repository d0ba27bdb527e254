// `quorv --help` holds every row of the tables the manual page and the README are made from,
// in lines that fit a terminal of 80 columns.

#include "app/reference.h"
#include "app/usage.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The text with the backquotes of the tables gone and every run of white space one space, so
// that a row reads the same however the help filled it into lines.
std::string flowing(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '`')
            continue;
        const bool space = c == ' ' || c == '\n';
        if (space && (out.empty() || out.back() == ' '))
            continue;
        out += space ? ' ' : c;
    }
    return out;
}

TEST(Usage, HoldsEveryKeyAndVariableOfTheTables) {
    const auto help = flowing(app::usage());
    for (const auto& row : app::keyTable()) {
        EXPECT_NE(help.find(flowing(row.where)), std::string::npos) << row.where;
        EXPECT_NE(help.find(flowing(row.keys) + " " + flowing(row.action)), std::string::npos)
            << row.keys;
    }
    for (const auto& row : app::environmentTable()) {
        EXPECT_NE(help.find(std::string(row.name) + " " + flowing(row.meaning)), std::string::npos)
            << row.name;
        EXPECT_NE(help.find("unset: " + flowing(row.unset)), std::string::npos) << row.name;
    }
}

TEST(Usage, NoLineIsWiderThan79Columns) {
    std::istringstream lines(app::usage());
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

} // namespace
