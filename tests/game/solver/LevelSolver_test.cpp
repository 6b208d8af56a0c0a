/*
 * Checks that the solver places every block so that each grid cell is covered once, and that it
 * also finds an order of drops the grid accepts. A solution gives startCells, indexed by block,
 * and dropOrder, a list of block indices. The main test compares counts with known tilings and
 * replays each solution against a set of free cells. The others pin down the row direction, drop
 * order, caps and empty input.
 */
#include "game/solver/LevelSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

namespace {

using Shape = LevelSolver::BlockShape;

// Offsets are written as row, column, tier, relative to the start cell.
const Shape kSingle{{0, 0, 0}};
const Shape kAcross{{0, 0, 0}, {0, 1, 0}};
// Offset rows subtract, so this block reaches one row up (towards row 0) from its start.
const Shape kUpward{{0, 0, 0}, {1, 0, 0}};

// Gives std::set an order for whole lists of start cells: positions compare by row, then column,
// then tier, and the first difference decides.
struct StartCellsOrder {
    bool operator()(const std::vector<GridPosition>& a, const std::vector<GridPosition>& b) const {
        auto key = [](const GridPosition& p) { return std::tie(p.row, p.column, p.tier); };
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [&key](const GridPosition& x, const GridPosition& y) { return key(x) < key(y); });
    }
};

// Replays the drops the way the grid accepts them: the start cell and every target must be a
// free grid cell at the moment of the drop; at the end every cell is covered.
std::string ReplayProblem(const Grid& grid, const std::vector<Shape>& blocks,
                          const LevelSolution& solution) {
    // Returns the first problem found, or an empty string when the replay succeeds. Shapes must
    // not repeat an offset here, because the second erase of the same cell would be reported as a
    // landing off the free cells.
    std::vector<GridPosition> cells = grid.ActivePositions();
    std::unordered_set<GridPosition> free(cells.begin(), cells.end());
    if (solution.dropOrder.size() != blocks.size()) {
        return "drop order has the wrong length";
    }
    for (int b : solution.dropOrder) {
        const GridPosition& start = solution.startCells.at(static_cast<std::size_t>(b));
        // The start is tested on its own, before any cell is taken, because a shape may leave out
        // its own start cell and the loop below would then not look at it.
        if (!free.count(start)) {
            return "start cell of block " + std::to_string(b) + " is not a free grid cell";
        }
        for (const GridPosition& offset : blocks[static_cast<std::size_t>(b)]) {
            // erase returns 0 both for a position outside the grid and for a cell an earlier block
            // took, so one test catches both.
            if (free.erase(start + offset) == 0) {
                return "block " + std::to_string(b) + " lands off the free cells";
            }
        }
    }
    return free.empty() ? "" : "cells left uncovered";
}

}  // namespace

TEST(LevelSolver, KnownTilingCountsAndEverySolutionPlays) {
    struct Case {
        const char* name;
        std::vector<std::string> layout;
        std::vector<Shape> blocks;
        std::int64_t count;
    };
    // On the square this only fits with its start at row 1, column 0. It then covers (1, 0), (0,
    // 0) and (1, 1), and leaves (0, 1) for the single.
    const Shape corner{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Blocks of equal shape still count as different blocks, so one tiling by three upward blocks
    // gives 3! = 6 solutions and four singles give 4! = 24. Every block has to be used, which is
    // why a spare one makes the count 0.
    const Case cases[] = {
        {"two across in a square", {"##", "##"}, {kAcross, kAcross}, 2},
        {"across and upward cannot share a square", {"##", "##"}, {kAcross, kUpward}, 0},
        {"three upward side by side", {"###", "###"}, {kUpward, kUpward, kUpward}, 6},
        {"layout with holes", {"##.", ".##"}, {kAcross, kAcross}, 2},
        {"too few blocks", {"##", "##"}, {kAcross}, 0},
        {"too many blocks", {"##"}, {kAcross, kSingle}, 0},
        {"four singles", {"##", "##"}, {kSingle, kSingle, kSingle, kSingle}, 24},
        {"corner and single", {"##", "##"}, {corner, kSingle}, 1},
        {"no block spans a hole", {"#.#"}, {kAcross}, 0},
        {"raised cell never fits", {"#"}, {Shape{{0, 0, 1}}}, 0},
        {"raised part never fits", {"##"}, {Shape{{0, 0, 0}, {0, 1, 1}}}, 0},
    };
    for (const Case& c : cases) {
        Grid grid = Grid::FromRows(c.layout);
        LevelSolver solver(grid, c.blocks);
        EXPECT_EQ(solver.Count(), c.count) << c.name;
        EXPECT_EQ(solver.FindFirst().has_value(), c.count > 0) << c.name;
        // If one solution were reported twice in place of another, the set would end up smaller
        // than the expected count.
        std::set<std::vector<GridPosition>, StartCellsOrder> distinct;
        solver.ForEachSolution([&](const LevelSolution& solution) {
            EXPECT_EQ(ReplayProblem(grid, c.blocks, solution), "") << c.name;
            distinct.insert(solution.startCells);
            return true;
        });
        EXPECT_EQ(static_cast<std::int64_t>(distinct.size()), c.count) << c.name;
    }
}

TEST(LevelSolver, StartCellsFollowTheRowRule) {
    LevelSolver upward(Grid::FromRows({"#", "#"}), {kUpward});
    std::optional<LevelSolution> solution = upward.FindFirst();
    ASSERT_TRUE(solution.has_value());
    // From row 1 the offset row 1 leads to row 0. A start on row 0 would reach row -1, off the
    // grid.
    EXPECT_EQ(solution->startCells, std::vector<GridPosition>{GridPosition(1, 0, 0)});
    EXPECT_EQ(solution->dropOrder, std::vector<int>{0});
}

TEST(LevelSolver, ABlockThatLeavesOutItsStartDropsBeforeTheBlockCoveringIt) {
    const Shape rightOfStart{{0, 1, 0}};
    // Both list orders are tried, so the right drop order cannot come merely from the order in
    // which the blocks were given.
    for (bool singleFirst : {false, true}) {
        std::vector<Shape> blocks = singleFirst ? std::vector<Shape>{kSingle, rightOfStart}
                                                : std::vector<Shape>{rightOfStart, kSingle};
        int reaching = singleFirst ? 1 : 0;
        LevelSolver solver(Grid::FromRows({".##"}), blocks);
        EXPECT_EQ(solver.Count(), 1);
        std::optional<LevelSolution> solution = solver.FindFirst();
        ASSERT_TRUE(solution.has_value());
        // The hole at column 0 cannot hold the start, so the reaching block starts on column 1.
        EXPECT_EQ(solution->startCells[static_cast<std::size_t>(reaching)], GridPosition(0, 1, 0));
        EXPECT_EQ(solution->startCells[static_cast<std::size_t>(1 - reaching)],
                  GridPosition(0, 1, 0));
        // Both blocks start on column 1. The reaching block covers only column 2 and leaves its
        // start free for the single; the other way round, the single would occupy the start first.
        EXPECT_EQ(solution->dropOrder, (std::vector<int>{reaching, 1 - reaching}));
    }
}

TEST(LevelSolver, BlocksThatEachNeedTheOtherDroppedLaterHaveNoSolution) {
    // Together they cover both cells, but whichever drops first occupies the other's start.
    LevelSolver solver(Grid::FromRows({"##"}), {Shape{{0, 1, 0}}, Shape{{0, -1, 0}}});
    // Block 0 would start on column 0 and cover column 1, while block 1 would start on column 1
    // and cover column 0. The cells match up, but no drop order does.
    EXPECT_FALSE(solver.FindFirst().has_value());
    EXPECT_EQ(solver.Count(), 0);
}

TEST(LevelSolver, CountStopsAtTheCapAndDuplicateOffsetsCoverOneCell) {
    LevelSolver singles(Grid::FromRows({"##", "##"}), {kSingle, kSingle, kSingle, kSingle});
    // The cap is below the 24 solutions, so the count ends exactly at it.
    EXPECT_EQ(singles.Count(10), 10);
    EXPECT_EQ(singles.Count(), 24);

    // The third offset repeats the first. Counted as a second cover of the same cell it would rule
    // the block out, so it has to be merged.
    LevelSolver doubled(Grid::FromRows({"##"}), {Shape{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}});
    EXPECT_EQ(doubled.Count(), 1);
}

TEST(LevelSolver, AnEmptyLevelIsSolvedByDoingNothing) {
    // No cells and no blocks give one solution with empty lists, which differs from having no
    // solution.
    LevelSolver solver(std::vector<GridPosition>{}, {});
    std::optional<LevelSolution> solution = solver.FindFirst();
    ASSERT_TRUE(solution.has_value());
    EXPECT_TRUE(solution->startCells.empty());
    EXPECT_TRUE(solution->dropOrder.empty());
}
