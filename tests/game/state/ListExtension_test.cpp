#include "game/state/ListExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

TEST(ListExtension, ShortListsStayAsTheyAre) {
    std::vector<int> none;
    ListExtension::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<std::string> one{"solo"};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"solo"});
}

TEST(ListExtension, KeepsEveryElementExactlyOnce) {
    std::vector<int> values{5, 1, 9, 9, 3, 7, 2, 8};
    std::vector<int> shuffled = values;
    ListExtension::Shuffle(shuffled);
    std::sort(values.begin(), values.end());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);
}

TEST(ListExtension, EveryOrderCanComeOut) {
    // A shuffle that can never leave an element in place (or never move the last one) shows
    // up as orders that never appear.
    std::set<std::array<char, 3>> seen;
    for (int i = 0; i < 1200; ++i) {
        std::array<char, 3> letters{'a', 'b', 'c'};
        ListExtension::Shuffle(letters);
        seen.insert(letters);
    }
    EXPECT_EQ(seen.size(), 6u);
}
