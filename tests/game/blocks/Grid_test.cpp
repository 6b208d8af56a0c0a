/*
 * Checks the plain value types under the grid without an engine world: position arithmetic, cell
 * placement and the layout. Text rows become rows of active or inactive columns, and these are
 * flattened into the positions of the active ones. Holes and empty rows yield no position but
 * still count, so the indices of what follows do not shift.
 */
#include "game/blocks/Grid.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void ExpectVector(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Builds a row directly, so the tests of active positions do not depend on the text parser.
Row RowOf(std::initializer_list<bool> actives) {
    Row row;
    for (bool active : actives) {
        row.Columns.push_back(Column{active});
    }
    return row;
}

}  // namespace

// Because rows are subtracted, the operands cannot be swapped: (2, 5) + (1, 1) is (1, 6), but (1,
// 1) + (2, 5) is (-1, 6). The left side is the start and the right side the offset. Negative rows
// are kept, not clamped.
TEST(GridPosition, AdditionSubtractsRowsAndAddsColumnsAndTiers) {
    EXPECT_EQ(GridPosition(2, 5, 0) + GridPosition(1, 1, 0), GridPosition(1, 6, 0));
    EXPECT_EQ(GridPosition(0, 0, 0) + GridPosition(1, 0, 0), GridPosition(-1, 0, 0));
    EXPECT_EQ(GridPosition(4, 1, 0) + GridPosition(0, 0, 2), GridPosition(4, 1, 2));
}

// Subtraction does not undo addition for rows: (2, 5) + (1, 1) is (1, 6), and taking (1, 1) away
// again gives (0, 5).
TEST(GridPosition, SubtractionSubtractsEveryComponent) {
    EXPECT_EQ(GridPosition(2, 5, 0) - GridPosition(1, 1, 0), GridPosition(1, 4, 0));
    EXPECT_EQ(GridPosition(0, 0, 3) - GridPosition(1, 2, 1), GridPosition(-1, -2, 2));
}

TEST(GridPosition, BlockCellsLandWhereTheWorkedExampleSays) {
    GridPosition start(3, 2, 0);
    EXPECT_EQ(start + GridPosition(0, 0, 0), GridPosition(3, 2, 0));
    EXPECT_EQ(start + GridPosition(1, 0, 0), GridPosition(2, 2, 0));
    EXPECT_EQ(start + GridPosition(0, 1, 0), GridPosition(3, 3, 0));
}

TEST(GridPosition, EqualsComparesAllThreeComponents) {
    GridPosition a(1, 2, 0);
    EXPECT_TRUE(a.Equals(GridPosition(1, 2, 0)));
    EXPECT_FALSE(a.Equals(GridPosition(1, 2, 1)));
    EXPECT_FALSE(a.Equals(GridPosition(2, 2, 0)));
    EXPECT_FALSE(a.Equals(GridPosition(1, 3, 0)));
    // The cast gives the null a type, so the pointer overload is chosen; null compares as unequal.
    EXPECT_FALSE(a.Equals(static_cast<const GridPosition*>(nullptr)));
    GridPosition same(1, 2, 0);
    EXPECT_TRUE(a.Equals(&same));
}

TEST(GridPosition, AccessorsAndDefaults) {
    GridPosition p;
    EXPECT_EQ(p, GridPosition(0, 0, 0));
    p.Row(7);
    p.Column(-3);
    EXPECT_EQ(p.Row(), 7);
    EXPECT_EQ(p.Column(), -3);
    EXPECT_EQ(p.Tier(), 0);
    EXPECT_EQ(GridPosition(4, 5, 6).Tier(), 6);
}

TEST(GridPosition, TextFormHasNoColonAfterTier) {
    EXPECT_EQ(GridPosition(1, 2, 0).ToString(), "Row: 1, Column: 2, Tier 0");
    EXPECT_EQ(GridPosition(-1, 10, 3).ToString(), "Row: -1, Column: 10, Tier 3");
}

// Unlike the grid manager's centres, rows move towards positive z here and no half height is
// added. From (10, 0, 5), row 2 and column 3 with unit cells give (13, 0, 7). The call also stores
// the size.
TEST(Cell, SetCellLocalPositionOffsetsByColumnTierAndRow) {
    Cell cell(engine::Vector3(0), engine::Vector3(0), GridPosition(2, 3, 0));
    cell.SetCellLocalPosition({10, 0, 5}, {1, 1, 1});
    ExpectVector(cell.Size(), {1, 1, 1});
    ExpectVector(cell.Position(), {13, 0, 7});

    Cell origin;
    origin.SetCellLocalPosition({10, 0, 5}, {1, 1, 1});
    ExpectVector(origin.Position(), {10, 0, 5});

    Cell stacked(engine::Vector3(0), engine::Vector3(0), GridPosition(1, 2, 3));
    stacked.SetCellLocalPosition({0, 0, 0}, {2, 0.5f, 3});
    ExpectVector(stacked.Size(), {2, 0.5f, 3});
    // Column 2 * 2 = 4, tier 3 * 0.5 = 1.5 and row 1 * 3 = 3.
    ExpectVector(stacked.Position(), {4, 1.5f, 3});
}

TEST(Cell, StartsFreeWithTheGivenValues) {
    Cell cell({1, 2, 3}, {4, 5, 6}, GridPosition(7, 8, 0));
    EXPECT_FALSE(cell.Occupied);
    EXPECT_EQ(cell.GridPosition(), GridPosition(7, 8, 0));
    ExpectVector(cell.Position(), {1, 2, 3});
    ExpectVector(cell.Size(), {4, 5, 6});
}

TEST(Grid, ActivePositionsSkipHolesAndKeepRowIndices) {
    Grid grid;
    grid.Rows = {RowOf({true, false, true}), RowOf({true})};
    EXPECT_EQ(grid.ActivePositions(), (std::vector<GridPosition>{{0, 0, 0}, {0, 2, 0}, {1, 0, 0}}));

    Grid withEmptyRow;
    withEmptyRow.Rows = {RowOf({true}), Row{}, RowOf({false, true})};
    EXPECT_EQ(withEmptyRow.ActivePositions(), (std::vector<GridPosition>{{0, 0, 0}, {2, 1, 0}}));

    EXPECT_TRUE(Grid{}.ActivePositions().empty());
}

TEST(Grid, TextRowsReadAsCellsAndHoles) {
    Grid grid = Grid::FromRows({"##.", "", ".##"});
    ASSERT_EQ(grid.Rows.size(), 3u);
    EXPECT_EQ(grid.Rows[0].Columns.size(), 3u);
    EXPECT_TRUE(grid.Rows[1].Columns.empty());
    // The leading hole is stored as an inactive column, which is why the cells after it keep
    // columns 1 and 2.
    EXPECT_FALSE(grid.Rows[2].Columns[0].Active);
    EXPECT_EQ(grid.ActivePositions(),
              (std::vector<GridPosition>{{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 2, 0}}));
}

TEST(Grid, TextRowsRejectOtherCharactersNamingWhere) {
    try {
        Grid::FromRows({"##", "#x#"});
        FAIL() << "expected a rejection";
    } catch (const std::invalid_argument& error) {
        // Row and column in the message count from zero: the 'x' is the second character of the
        // second string.
        EXPECT_STREQ(error.what(), "grid row 1, column 1: expected '#' or '.', found 'x'");
    }
    EXPECT_THROW(Grid::FromRows({"# #"}), std::invalid_argument);
    // The single-row parser reports bad text with an empty optional, where FromRows throws.
    EXPECT_FALSE(Row::FromText("#O").has_value());
}
