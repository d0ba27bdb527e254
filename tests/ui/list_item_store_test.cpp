// The list box's items on their own: their compact text reads back exactly (as the find reads
// it too), the first rows of a long run are those of its full order while the rest is sorted
// aside, a list filled from other stores keeps every item, and the find's pass over the text as
// it lies gives the first match in list order.
#include "text/cp850.h"
#include "text/run_time_error.h"
#include "ui/list_item_store.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

TEST(ListItemStore, EveryTextReadsBackAsItWasAdded) {
    std::vector<std::string> texts = {
        "", " ", "  ", "   ", "\xFF", "\xFF\xFF  \xFF", std::string("a\0b", 3)};
    for (const std::size_t run : {3u, 4u, 254u, 255u, 256u, 600u})
        texts.push_back("x" + std::string(run, ' ') + "y" + std::string(run, ' '));
    texts.push_back(std::string(3, '\0') + "   \xFF   " + std::string(32'767 - 12, 'z'));
    texts.push_back(std::string(300, 'w') + "    x");
    texts.push_back(std::string(32'767, '\xFF')); // the longest item, twice as long encoded
    texts.push_back(" Office   program" + std::string(40, ' ') + "PROG");
    ListItemStore store(false);
    for (const std::string& text : texts)
        store.add(text);
    ASSERT_EQ(store.count(), static_cast<int>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store.item(static_cast<int>(i)), texts[i]) << i;
        char start[5];
        const std::size_t n = store.itemStart(static_cast<int>(i), start, sizeof start);
        EXPECT_EQ(std::string(start, n), texts[i].substr(0, 5)) << i;
        // What a find reads: the start less its trailing spaces, however it is kept.
        for (const std::size_t length : {1u, 2u, 5u, 10u, 31u, 255u, 302u, 400u}) {
            std::string seen = "(none)";
            store.findFrom(static_cast<int>(i), length, [&](std::string_view found) {
                if (seen == "(none)")
                    seen = found;
                return false;
            });
            std::string expected = texts[i].substr(0, length);
            expected.erase(expected.find_last_not_of(' ') + 1);
            EXPECT_EQ(seen, expected) << i << " " << length;
        }
    }
}

TEST(ListItemStore, ATextLongerThanAStringIsRefusedAndTheItemsStayAsTheyWere) {
    for (const bool sorted : {false, true})
        for (const std::size_t length : {std::size_t{32'768}, std::size_t{3} << 20}) {
            ListItemStore store(sorted);
            store.add("kept");
            try {
                store.add(std::string(length, 'x'));
                ADD_FAILURE() << length << " bytes were taken";
            } catch (const text::RunTimeError& e) {
                EXPECT_EQ(e.code(), text::ErrorCode::OutOfStringSpace);
            }
            store.add("after");
            ASSERT_EQ(store.count(), 2) << length;
            EXPECT_EQ(store.item(sorted ? 0 : 1), "after");
            EXPECT_EQ(store.item(sorted ? 1 : 0), "kept");
        }
}

// Items of few distinct texts in several letter cases: the order of adding them one by one is
// ascending, letter case ignored, and of equal items the one added later first.
std::vector<std::string> longRun(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        std::string text =
            " Entry " + std::to_string((i * 7919) % 5000) + "    PROG   " + std::to_string(i);
        if (i % 3 == 0)
            std::transform(text.begin(), text.end(), text.begin(), ::tolower);
        items.push_back(text);
    }
    return items;
}
std::vector<std::string> oneByOneOrder(const std::vector<std::string>& added) {
    std::vector<std::string> order(added.rbegin(), added.rend());
    std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return text::compareIgnoringCase(a, b) < 0;
    });
    return order;
}

TEST(ListItemStore, TheFirstRowsOfALongRunAreReadWhileTheRestIsSortedAside) {
    const std::vector<std::string> added = longRun(60'000);
    const std::vector<std::string> expected = oneByOneOrder(added);
    ListItemStore store(true);
    for (const std::string& text : added)
        store.add(text);
    store.showingFirst(10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(store.item(i), expected[static_cast<std::size_t>(i)]) << i;
    for (const int i : {10, 30'000, 59'999})
        EXPECT_EQ(store.item(i), expected[static_cast<std::size_t>(i)]) << i;
}

// A long run taken from stores that found their own first rows, with items added here between:
// its first rows are found among those, and are the first of its full order still, also when a
// store found fewer of its own than the list shows, or none.
TEST(ListItemStore, TheFirstRowsOfARunTakenFromStoresAreTheFirstOfItsFullOrder) {
    std::vector<std::string> added = longRun(60'000);
    const std::vector<std::string> expected = oneByOneOrder(added);
    // The first twenty all in the second store's batch.
    for (std::size_t i = 0; i < 20; ++i)
        std::iter_swap(std::find(added.begin(), added.end(), expected[i]),
                       added.begin() + 6'000 + static_cast<std::ptrdiff_t>(i));
    ASSERT_EQ(oneByOneOrder(added), expected);
    const struct {
        int found; // by each store of its own; 0: none looked for
        int shown;
        bool read; // each store read before it is taken: its items merged
    } cases[] = {{10, 10, false}, {25, 10, false}, {5, 10, false}, {0, 10, false}, {0, 10, true}};
    for (const auto& c : cases) {
        ListItemStore list(true);
        std::array<ListItemStore, 2> fills{ListItemStore(true), ListItemStore(true)};
        for (std::size_t batch = 0; batch < 10; ++batch) {
            const auto first = added.begin() + static_cast<std::ptrdiff_t>(batch * 6'000);
            ListItemStore& fill = fills[batch % 2];
            for (auto text = first; text != first + 6'000; ++text)
                (batch % 4 == 3 ? list : fill).add(*text);
            fill.findFirstOfRun(c.found);
            if (c.read)
                fill.settle();
            list.takeItemsOf(fill);
        }
        list.showingFirst(c.shown);
        for (int i = 0; i < c.shown; ++i)
            EXPECT_EQ(list.item(i), expected[static_cast<std::size_t>(i)]) << c.found << " " << i;
        for (const int i : {c.shown, 30'000, 59'999})
            EXPECT_EQ(list.item(i), expected[static_cast<std::size_t>(i)]) << c.found << " " << i;
    }
}

// A list filled from other stores, emptied and filled again, each round of another size: the
// stores give their blocks for the list's spare ones, and every item reads back in its place,
// those of a store read before it was taken (its items merged already) too.
TEST(ListItemStore, AListFilledAgainAndAgainFromOtherStoresReadsBackInOrder) {
    ListItemStore list(true);
    std::array<ListItemStore, 3> fills{ListItemStore(true), ListItemStore(true),
                                       ListItemStore(true)};
    for (const int itemBytes : {300, 2'000, 100, 900}) {
        list.clear();
        std::vector<std::string> added;
        for (int batch = 0; batch < 7; ++batch) {
            ListItemStore& fill = fills[static_cast<std::size_t>(batch % 3)];
            for (int i = 0; i < 1'000; ++i) {
                std::string text = std::to_string((batch * 7919 + i * 104'729) % 100'003);
                text.resize(static_cast<std::size_t>(itemBytes), static_cast<char>('a' + i % 26));
                fill.add(text);
                added.push_back(text);
            }
            if (batch % 2 == 1)
                fill.settle();
            list.takeItemsOf(fill);
            EXPECT_EQ(fill.count(), 0);
        }
        const std::vector<std::string> expected = oneByOneOrder(added);
        ASSERT_EQ(list.count(), static_cast<int>(expected.size())) << itemBytes;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(list.item(static_cast<int>(i)), expected[i]) << itemBytes << " " << i;
    }
}

TEST(ListItemStore, TheFindPassesOverTheTextAsItLiesAndAnswersInListOrder) {
    ListItemStore store(true);
    const std::vector<std::string> added = longRun(20'000);
    for (const std::string& text : added)
        store.add(text);
    const std::vector<std::string> order = oneByOneOrder(added);
    // A removed item's text stays where it lay: it must not be found.
    store.remove(0);
    const auto holds = [](const std::string& wanted) {
        return [wanted](std::string_view start) { return start.find(wanted) != std::string::npos; };
    };
    const auto positionOf = [&](const std::string& text) {
        return static_cast<int>(std::find(order.begin(), order.end(), text) - order.begin()) - 1;
    };
    const std::string& far = added[12'345]; // the only item that holds its number
    const int at = positionOf(far);
    ASSERT_GT(at, 5'000);
    EXPECT_EQ(store.findFrom(0, 64, holds("   12345")), at);
    EXPECT_EQ(store.findFrom(at + 1, 64, holds("   12345")), at) << "round past the end";
    EXPECT_EQ(store.findFrom(store.count() - 1, 64, holds("   12345")), at) << "from the last";
    const std::string removed = order[0];
    EXPECT_EQ(store.findFrom(0, 64, [&](std::string_view start) { return start == removed; }),
              std::nullopt);
    EXPECT_EQ(store.findFrom(0, 64, holds("nowhere")), std::nullopt);
}

} // namespace
} // namespace ui
