/*
 * Checks the opponent names for number, uniqueness and plain short words, and that their joined
 * text splits back into the same list.
 */
#include "game/content/OpponentNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

TEST(OpponentNames, AreDistinctSingleWordsThatFitAUserBar) {
    const std::vector<std::string>& names = OpponentNames();
    EXPECT_GE(names.size(), 50u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 16u);
        // Unsigned, because std::isalnum is undefined for negative values other than EOF.
        for (unsigned char c : name) {
            EXPECT_TRUE(std::isalnum(c));
        }
    }
}

// Split at every line feed the way the names asset is read: no empty or carriage-return names.
TEST(OpponentNames, TextSplitsBackIntoTheSameNames) {
    const std::string text = OpponentNamesText();
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1) {
        pieces.push_back(text.substr(start, feed - start));
    }
    // The last name has no feed after it; a trailing feed would add an empty piece here and fail
    // the comparison.
    pieces.push_back(text.substr(start));
    EXPECT_EQ(pieces, OpponentNames());
}
