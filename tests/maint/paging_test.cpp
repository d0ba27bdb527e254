#include "maint/paging.h"

#include <gtest/gtest.h>
#include <ostream>

namespace maint {

void PrintTo(const PageStep& step, std::ostream* out) {
    *out << '"' << step.message << "\", record " << step.show;
}

namespace {

constexpr std::string_view kNoRecords = "No records in file";
constexpr std::string_view kBeginning = "  Beginning of File  ";
constexpr std::string_view kEnd = "  End Of File  ";

struct Case {
    PageDirection direction;
    std::int32_t editRecNo, resumeAt, count;
    PageStep expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << (c.direction == PageDirection::Back ? "PgUp" : "PgDn") << " from " << c.editRecNo
               << " (resume at " << c.resumeAt << ") of " << c.count;
}

constexpr auto kBack = PageDirection::Back;
constexpr auto kForward = PageDirection::Forward;

TEST(PageStep, WalksEveryEntryAndStopsAtTheEnds) {
    const Case cases[] = {
        // Standing on a record: one on, up to the ends.
        {kForward, 5, 0, 9, {{}, 6}},
        {kForward, 9, 0, 9, {kEnd}},
        {kForward, 12, 0, 9, {kEnd}},
        {kBack, 5, 0, 9, {{}, 4}},
        {kBack, 2, 0, 9, {kBeginning}},
        // Standing on none: the first entry either way, PgUp saying it is the first.
        {kForward, 0, 0, 9, {{}, 2}},
        {kBack, 0, 0, 9, {kBeginning, 2}},
        // Without entries nothing moves.
        {kForward, 0, 0, 1, {kNoRecords}},
        {kBack, 3, 0, 1, {kNoRecords}},
        {kForward, 0, 0, 0, {kNoRecords}},
        // Where a deleted entry stood: on to the one now in its place, or back to the one
        // before it, never to the header.
        {kForward, 0, 4, 8, {{}, 4}},
        {kBack, 0, 4, 8, {{}, 3}},
        {kBack, 0, 2, 8, {kBeginning, 2}},
        {kForward, 0, 9, 8, {kEnd}},
        {kBack, 0, 9, 8, {{}, 8}},
        {kBack, 0, 2, 1, {kNoRecords}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageStep(c.direction, c.editRecNo, c.resumeAt, c.count), c.expected) << c;
}

} // namespace
} // namespace maint
