/*
 * Checks the level designs and the code that reads them, with the solver deciding whether a puzzle
 * can be finished. ShapesOf turns a design's blocks into the shapes the solver takes, and
 * CoverProblem replays a solution onto the grid so that the solver's answer is confirmed by
 * separate code. The data tests walk what LevelDesigns() returns, looking at solutions, shape
 * form, block counts, colours and tutorial hints. The closing tests feed small hand-written
 * pictures and JSON texts to ShapeFromPicture and ParseLevelFile, with both accepted and rejected
 * input.
 */
#include "game/content/LevelDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "engine/assets/AssetError.h"
#include "game/solver/LevelSolver.h"

namespace {

// Keeps the order of the blocks, so index b in a solution's startCells belongs to level.blocks[b].
std::vector<LevelSolver::BlockShape> ShapesOf(const LevelDesign& level) {
    std::vector<LevelSolver::BlockShape> shapes;
    for (const BlockDesign& block : level.blocks) {
        shapes.push_back(block.cells);
    }
    return shapes;
}

// Which block covers each grid cell, checked independently of the solver: every block lands
// wholly on grid cells and no cell is covered twice or left bare.
std::string CoverProblem(const LevelDesign& level, const LevelSolution& solution) {
    std::vector<GridPosition> cells = level.grid().ActivePositions();
    // Serves both as the set of legal cells and as the record of who took them, with -1 for a cell
    // still bare.
    std::unordered_map<GridPosition, int> owner;
    for (const GridPosition& cell : cells) {
        owner[cell] = -1;
    }
    for (std::size_t b = 0; b < level.blocks.size(); ++b) {
        for (const GridPosition& offset : level.blocks[b].cells) {
            // A start at row 1, column 2 with offset row 0, column 1 covers row 1, column 3. Using
            // find matters: operator[] would insert a missing cell and hide a block that hangs off
            // the grid.
            auto found = owner.find(solution.startCells[b] + offset);
            if (found == owner.end()) {
                return "block " + std::to_string(b) + " lands off the grid";
            }
            if (found->second != -1) {
                return "block " + std::to_string(b) + " overlaps block " +
                       std::to_string(found->second);
            }
            found->second = static_cast<int>(b);
        }
    }
    // Bare cells can be judged only after the last block is down. The map is unordered, so which
    // of several bare cells gets named is unspecified.
    for (const auto& [cell, block] : owner) {
        if (block == -1) {
            return "cell " + cell.ToString() + " is left uncovered";
        }
    }
    return "";
}

}  // namespace

TEST(LevelDesigns, EveryLevelTilesExactlyAndRecordsItsSolutionCount) {
    const std::vector<LevelDesign>& levels = LevelDesigns();
    // Adding or removing a level means changing this count and the matching ones in
    // LevelCurve_test and LevelPictures_test.
    ASSERT_EQ(levels.size(), 60u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelDesign& level = levels[i];
        LevelSolver solver(level.grid(), ShapesOf(level));
        std::optional<LevelSolution> first = solver.FindFirst();
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(CoverProblem(level, *first), "");
        EXPECT_EQ(first->dropOrder.size(), level.blocks.size());

        // Counting on a new solver keeps the number independent of whatever state FindFirst left
        // in the first one.
        const std::int64_t count = LevelSolver(level.grid(), ShapesOf(level)).Count();
        const std::size_t cellCount = level.grid().ActivePositions().size();
        std::printf("level %zu: %zu cells, %zu blocks, %lld solutions\n", i, cellCount,
                    level.blocks.size(), static_cast<long long>(count));
        ::testing::Test::RecordProperty("level" + std::to_string(i) + "_solutions",
                                        std::to_string(count));
        // Later levels are meant to be found, not stumbled on.
        if (i >= 4) {
            // Index 4 is the fifth level. LevelCurve_test is stricter from index 10 on, where it
            // allows three solutions.
            EXPECT_LE(count, 4);
        }
    }
}

TEST(LevelDesigns, ShapesStartAtTheirOriginOnTheGroundAndHaveNoRepeats) {
    for (std::size_t i = 0; i < LevelDesigns().size(); ++i) {
        for (std::size_t b = 0; b < LevelDesigns()[i].blocks.size(); ++b) {
            SCOPED_TRACE("level " + std::to_string(i) + " block " + std::to_string(b));
            const std::vector<GridPosition>& cells = LevelDesigns()[i].blocks[b].cells;
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.front(), GridPosition(0, 0, 0));
            // Repeated cells collapse in the set, so three offsets with one repeat leave two
            // entries and the size comparison fails.
            std::set<std::tuple<int, int, int>> distinct;
            for (const GridPosition& cell : cells) {
                EXPECT_EQ(cell.tier, 0);
                distinct.insert({cell.row, cell.column, cell.tier});
            }
            EXPECT_EQ(distinct.size(), cells.size());
        }
    }
}

// The first ten teach by block count; the later ones follow the measured curve (LevelCurve_test).
TEST(LevelDesigns, TheFirstTenGrowFromTwoBlocksToEightOrMore) {
    // Has to stop the test here, because begin() + 10 would run past the end of a shorter list.
    ASSERT_GE(LevelDesigns().size(), 10u);
    const std::vector<LevelDesign> levels(LevelDesigns().begin(), LevelDesigns().begin() + 10);
    EXPECT_EQ(levels.front().blocks.size(), 2u);
    EXPECT_GE(levels.back().blocks.size(), 8u);
    EXPECT_LE(levels.back().blocks.size(), 10u);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // Equal neighbours pass: the block count may stay level but must not drop.
        EXPECT_GE(levels[i].blocks.size(), levels[i - 1].blocks.size()) << "level " << i;
    }
    // The last level is an irregular grid: some row has a hole or a different length.
    const std::vector<std::string>& last = levels.back().layout;
    bool irregular = false;
    for (const std::string& row : last) {
        // Either sign is enough: {"##.", "###"} counts through its dot, {"###", "##"} through its
        // second row's length.
        irregular = irregular || row.find('.') != std::string::npos || row.size() != last[0].size();
    }
    EXPECT_TRUE(irregular);
}

TEST(LevelDesigns, BlocksOfALevelHaveDistinctColours) {
    for (std::size_t i = 0; i < LevelDesigns().size(); ++i) {
        const LevelDesign& level = LevelDesigns()[i];
        for (std::size_t a = 0; a < level.blocks.size(); ++a) {
            for (std::size_t b = a + 1; b < level.blocks.size(); ++b) {
                EXPECT_FALSE(level.blocks[a].color == level.blocks[b].color)
                    << "level " << i << " blocks " << a << " and " << b;
            }
        }
    }
}

// The hint must point where the level can still be finished, or the tutorial teaches a dead end.
// The first two levels teach the drag; a lesson marks the first hole and the first level with one
// answer.
TEST(LevelDesigns, TutorialHintsOfTheFirstLevelsAndTheLessonsLeadToASolution) {
    std::size_t firstHole = 0, firstSingle = 0;
    // Runs from the last level to the first, so the final overwrite leaves the lowest matching
    // index. The test i-- > 0 compares before it decrements, which lets the unsigned index reach 0
    // without wrapping.
    for (std::size_t i = LevelDesigns().size(); i-- > 0;) {
        const LevelDesign& level = LevelDesigns()[i];
        // The size of the full rectangle. A layout of {"##.", "###"} gives 2 * 3 = 6 against 5
        // active cells, so it has a hole.
        const std::size_t rowsCells = level.layout.size() * level.layout[0].size();
        firstHole = level.grid().ActivePositions().size() < rowsCells ? i : firstHole;
        firstSingle = LevelSolver(level.grid(), ShapesOf(level)).Count(2) == 1 ? i : firstSingle;
    }
    EXPECT_EQ(firstHole, 4u);
    EXPECT_EQ(firstSingle, 7u);
    for (std::size_t i = 0; i < LevelDesigns().size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelDesign& level = LevelDesigns()[i];
        // With the two indices pinned above, hints belong to levels 0, 1, 4 and 7. A hint anywhere
        // else fails as surely as a missing one.
        ASSERT_EQ(level.hint.has_value(), i < 2 || i == firstHole || i == firstSingle);
        if (!level.hint) {
            EXPECT_TRUE(level.HintCells().empty());
            continue;
        }
        const TutorialHint hint = *level.hint;
        // The cast also catches a negative id, which becomes a huge unsigned number. The check
        // must be fatal because the id indexes startCells and blocks below.
        ASSERT_LT(static_cast<std::size_t>(hint.blockId), level.blocks.size());
        bool reachable = false;
        LevelSolver(level.grid(), ShapesOf(level)).ForEachSolution([&](const LevelSolution& s) {
            reachable = s.startCells[static_cast<std::size_t>(hint.blockId)] == hint.cell;
            // Returning false ends the search at the first solution that has the hinted block on
            // the hinted cell. Going on would let a later solution overwrite reachable.
            return !reachable;
        });
        EXPECT_TRUE(reachable);
        EXPECT_EQ(level.HintCells().size(),
                  level.blocks[static_cast<std::size_t>(hint.blockId)].cells.size());
        // Holds because a shape's first offset is (0, 0, 0), so the first covered cell is the
        // start cell itself.
        EXPECT_EQ(level.HintCells().front(), hint.cell);
    }
}

TEST(LevelDesigns, PicturesBecomeOffsetsCountedUpAndRightFromTheBottomLeftCell) {
    // An L: the bottom line's first cell is the origin; the line above is row offset 1.
    EXPECT_EQ(ShapeFromPicture({"#.", "##"}),
              (std::vector<GridPosition>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    // Cells left of the origin get negative columns.
    EXPECT_EQ(ShapeFromPicture({"##", ".#"}),
              (std::vector<GridPosition>{{0, 0, 0}, {1, -1, 0}, {1, 0, 0}}));
    // The bottom line has no filled cell here, so there is nothing to take as the origin.
    EXPECT_THROW(ShapeFromPicture({"##", ".."}), std::invalid_argument);
    EXPECT_THROW(ShapeFromPicture({"#x"}), std::invalid_argument);
    EXPECT_THROW(ShapeFromPicture({}), std::invalid_argument);
}

TEST(LevelDesigns, ALevelFileReadsItsLayoutBlocksAndHint) {
    const LevelDesign level = ParseLevelFile("levels/x.json", R"({"layout": ["##.", "###"],
        "blocks": [["#.", "##"], ["##"]], "hint": {"block": 1, "cell": [0, 0]}})");
    EXPECT_EQ(level.layout, (std::vector<std::string>{"##.", "###"}));
    ASSERT_EQ(level.blocks.size(), 2u);
    EXPECT_EQ(level.blocks[0].cells, ShapeFromPicture({"#.", "##"}));
    ASSERT_TRUE(level.hint);
    EXPECT_EQ(level.hint->blockId, 1);
    EXPECT_EQ(level.hint->cell, GridPosition(0, 0, 0));
    EXPECT_FALSE(ParseLevelFile("levels/x.json", R"({"layout": ["#"], "blocks": [["#"]]})").hint);
}

// A designer's mistake must name the file and the place in it, not crash the game at start-up.
TEST(LevelDesigns, ABadLevelFileIsAnAssetErrorNamingTheFileAndPlace) {
    // Pairs a faulty text with the JSON path the error must report. In the first hint case the
    // block number is 1 although the single block has index 0.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"[1, 2]", ""},
        {R"({"blocks": [["#"]]})", "/layout"},
        {R"({"layout": ["#"]})", "/blocks"},
        {R"({"layout": ["#"], "blocks": []})", "/blocks"},
        {R"({"layout": ["#"], "blocks": [["#", ".."]]})", "/blocks/0"},
        {R"({"layout": ["#"], "blocks": [["x"]]})", "/blocks/0"},
        {R"({"layout": ["#"], "blocks": [[3]]})", "/blocks/0"},
        {R"({"layout": ["#"], "blocks": [["#"]], "hint": {"block": 1, "cell": [0, 0]}})", "/hint"},
        {R"({"layout": ["#"], "blocks": [["#"]], "hint": {"block": 0, "cell": [0]}})", "/hint"},
        {R"({"layout": ["#"], "blocks": [["#"]], "hint": 0})", "/hint"},
    };
    for (const auto& [text, place] : cases) {
        SCOPED_TRACE(text);
        try {
            ParseLevelFile("levels/level_07.json", text);
            // Reached when nothing was thrown. An exception of another type passes the catch below
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            // The reported name carries a content/ prefix that the name passed in does not have.
            EXPECT_EQ(e.file(), "content/levels/level_07.json");
            EXPECT_EQ(e.jsonPath(), place);
        }
    }
    EXPECT_THROW(ParseLevelFile("levels/level_07.json", "{"), engine::AssetError);
}
