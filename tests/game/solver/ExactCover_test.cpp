/*
 * Checks that the solver finds each choice of options that covers every item exactly once. A
 * solution is a set of option numbers, counted from 0 in the order the options were added. The
 * same matrix is searched whole through callbacks, counted up to a cap, and searched in slices
 * with BeginSearch and Resume. Several tests search a matrix again after an early stop, because a
 * search has to put back whatever it changed.
 */
#include "game/solver/ExactCover.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using Solution = ExactCover::Solution;

// Returning true from the callback asks for the next cover. The set hides a cover reported twice,
// so callers that care about repeats also check CountSolutions or the result of insert.
std::set<Solution> AllSolutions(ExactCover& cover) {
    std::set<Solution> all;
    cover.ForEachSolution([&all](const Solution& s) {
        all.insert(s);
        return true;
    });
    return all;
}

// Items 0..3; the singles, the two pairs and the whole set combine in five ways.
ExactCover Nested() {
    // Option 4 is {0, 1}, 5 is {2, 3}, 6 is the whole set and 7 is {1, 2}. Option 7 straddles the
    // two pairs, so it only fits together with singles 0 and 3.
    ExactCover cover(4);
    for (const std::vector<int>& option :
         std::vector<std::vector<int>>{{0}, {1}, {2}, {3}, {0, 1}, {2, 3}, {0, 1, 2, 3}, {1, 2}}) {
        cover.AddOption(option);
    }
    return cover;
}

}  // namespace

TEST(ExactCover, FindsTheOnlyCoverOfASmallMatrix) {
    ExactCover cover = ExactCover::FromMatrix({
        {0, 0, 1, 0, 1, 1, 0},
        {1, 0, 0, 1, 0, 0, 1},
        {0, 1, 1, 0, 0, 1, 0},
        {1, 0, 0, 1, 0, 0, 0},
        {0, 1, 0, 0, 0, 0, 1},
        {0, 0, 0, 1, 1, 0, 1},
    });
    EXPECT_EQ(cover.ItemCount(), 7);
    EXPECT_EQ(cover.OptionCount(), 6);
    // Row 0 covers columns 2, 4 and 5, row 3 covers 0 and 3, and row 4 covers 1 and 6: all seven,
    // each once.
    EXPECT_EQ(AllSolutions(cover), (std::set<Solution>{{0, 3, 4}}));
    EXPECT_EQ(cover.FirstSolution(), (Solution{0, 3, 4}));
}

TEST(ExactCover, EnumeratesAndCountsEveryCover) {
    ExactCover cover = Nested();
    std::set<Solution> expected{{0, 1, 2, 3}, {2, 3, 4}, {0, 1, 5}, {4, 5}, {6}, {0, 3, 7}};
    EXPECT_EQ(AllSolutions(cover), expected);
    EXPECT_EQ(cover.CountSolutions(), 6);
    // The argument caps the count: the search has six covers, but stops at four.
    EXPECT_EQ(cover.CountSolutions(4), 4);
    EXPECT_EQ(cover.CountSolutions(0), 0);
}

TEST(ExactCover, StoppingEarlyLeavesTheMatrixWhole) {
    ExactCover cover = Nested();
    int seen = 0;
    // The callback returns true for the first cover (1 < 2) and false for the second, which ends
    // the search in the middle.
    cover.ForEachSolution([&seen](const Solution&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
    ASSERT_TRUE(cover.FirstSolution().has_value());
    EXPECT_EQ(cover.CountSolutions(), 6);
}

TEST(ExactCover, DegenerateMatrices) {
    ExactCover nothingToCover(0);
    // With no items, choosing nothing is already a cover, so the result holds an empty solution
    // and is not an empty optional.
    EXPECT_EQ(nothingToCover.FirstSolution(), Solution{});
    EXPECT_EQ(nothingToCover.CountSolutions(), 1);

    ExactCover unreachableItem(3);
    unreachableItem.AddOption({0, 1});
    // An option without items is accepted, but item 2 is still in no option, so nothing can cover
    // it.
    unreachableItem.AddOption({});
    EXPECT_FALSE(unreachableItem.FirstSolution().has_value());
    EXPECT_EQ(unreachableItem.CountSolutions(), 0);

    ExactCover overlapping(3);
    overlapping.AddOption({0, 1});
    overlapping.AddOption({1, 2});
    // Both options hold item 1, so they cannot be combined, and neither covers all three items
    // alone.
    EXPECT_EQ(overlapping.CountSolutions(), 0);
}

TEST(ExactCover, RejectsMalformedOptions) {
    ExactCover cover(3);
    EXPECT_THROW(cover.AddOption({0, 0}), std::invalid_argument);
    EXPECT_THROW(cover.AddOption({3}), std::out_of_range);
    EXPECT_THROW(cover.AddOption({-1, 2}), std::out_of_range);
    // A rejected option must not be stored, not even in part.
    EXPECT_EQ(cover.OptionCount(), 0);
    EXPECT_THROW(ExactCover::FromMatrix({{1, 0}, {1}}), std::invalid_argument);
    EXPECT_THROW(ExactCover::FromMatrix({{1, 2}}), std::invalid_argument);
    EXPECT_THROW(ExactCover(-1), std::invalid_argument);
}

// Sliced into budgets of every size, the search finds the same covers as the whole search, and
// leaves the matrix whole whether it runs to the end or is abandoned half-way.
TEST(ExactCover, ASlicedSearchFindsEveryCoverWhateverTheBudget) {
    for (std::int64_t budget : {1, 2, 3, 7, 1000}) {
        ExactCover cover = Nested();
        std::set<Solution> found;
        cover.BeginSearch();
        int slices = 0;
        for (;;) {
            ++slices;
            ExactCover::Progress progress = cover.Resume(budget);
            // Any result other than Found or Exhausted means that the budget ran out, and the loop
            // simply resumes.
            if (progress == ExactCover::Progress::Found) {
                EXPECT_TRUE(found.insert(cover.LastFound()).second) << "found twice";
            } else if (progress == ExactCover::Progress::Exhausted) {
                break;
            }
            ASSERT_LT(slices, 10000);
        }
        // AllSolutions runs on the same matrix, so this also shows that the exhausted search
        // restored it.
        EXPECT_EQ(found, AllSolutions(cover)) << budget;
        EXPECT_EQ(cover.Resume(budget), ExactCover::Progress::Exhausted) << "stays exhausted";
        if (budget == 1) {
            EXPECT_GT(slices, 20) << "a budget of one step stops after each step";
        }
    }
    ExactCover cover = Nested();
    cover.BeginSearch();
    // Five steps are too few to finish, so the search is dropped part-way and the full count must
    // still come out.
    cover.Resume(5);
    cover.AbandonSearch();
    EXPECT_EQ(cover.CountSolutions(), 6);
    ExactCover none(2);
    none.AddOption({0});
    none.BeginSearch();
    EXPECT_EQ(none.Resume(100), ExactCover::Progress::Exhausted);
}
