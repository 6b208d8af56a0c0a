#include "game/content/LevelDifficulty.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/content/LevelDesigns.h"

namespace {

LevelMeasure Measure(const std::vector<std::string>& layout,
                     const std::vector<std::vector<std::string>>& pictures,
                     std::int64_t cap = std::int64_t{1} << 40) {
    std::vector<std::vector<GridPosition>> blocks;
    for (const auto& picture : pictures) {
        blocks.push_back(ShapeFromPicture(picture));
    }
    return MeasureLevel(Grid::FromRows(layout).ActivePositions(), blocks, cap);
}

}  // namespace

// Counted by hand: the search fills the first empty cell with every unused block that fits.
TEST(LevelDifficulty, CountsEveryBlockThePlainSearchPlacesAndEverySolution) {
    struct Case {
        std::vector<std::string> layout;
        std::vector<std::vector<std::string>> blocks;
        std::int64_t solutions, nodes;
    };
    const std::vector<Case> cases{
        {{"##"}, {{"##"}}, 1, 1},
        // Either domino first, then the other: two solutions, four placements.
        {{"##", "##"}, {{"##"}, {"##"}}, 2, 4},
        // The L first leaves a row for the domino; the domino first leaves a row the L cannot
        // start on.
        {{"##.", "###"}, {{"##", "#."}, {"##"}}, 1, 3},
        // The bar first, then the domino; the domino first leaves the bar no room.
        {{"###", "##."}, {{"###"}, {"##"}}, 1, 3},
        // Two columns of three rows with one upright and two flat dominoes: every branch is a
        // dead end.
        {{"##", "##", "##"}, {{"#", "#"}, {"##"}, {"##"}}, 0, 7},
        // Cells and block cells differ in number: not searched at all.
        {{"###"}, {{"##"}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.front() + " / " + std::to_string(c.blocks.size()) + " blocks");
        const LevelMeasure m = Measure(c.layout, c.blocks);
        EXPECT_EQ(m.solutions, c.solutions);
        EXPECT_EQ(m.searchNodes, c.nodes);
        EXPECT_EQ(m.blocks, static_cast<int>(c.blocks.size()));
        EXPECT_FALSE(m.capped);
    }
}

TEST(LevelDifficulty, StopsAtTheNodeCapAndRefusesMoreThanSixtyFourCells) {
    const LevelMeasure capped = Measure({"####", "####"}, {{"##"}, {"##"}, {"##"}, {"##"}}, 5);
    EXPECT_TRUE(capped.capped);
    EXPECT_EQ(capped.searchNodes, 5);
    const std::vector<GridPosition> big = Grid::FromRows({std::string(65, '#')}).ActivePositions();
    EXPECT_THROW(MeasureLevel(big, {{GridPosition(0, 0, 0)}}), std::invalid_argument);
}
