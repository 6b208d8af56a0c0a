/*
 * Runs GridManager inside an engine world and checks how it builds cells, finds them, and takes
 * and releases blocks. A test sets the layout fields, runs one frame so that the cells get built
 * from them, then drops blocks by start position and reads back the occupied cells, the table of
 * placed blocks and the fill percentage. Those three views have to agree after a placement, a
 * refusal and a removal. The manager is reached through a static instance that outlives a single
 * test, so the fixture resets class-wide state on both sides of a test.
 */
#include "game/blocks/GridManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/blocks/Block.h"
#include "game/runtime/RunningGame.h"

namespace {

using engine::Vector3;

// Compares component by component with a float tolerance of a few units in the last place. The
// checks are non-fatal, so one call can report more than one wrong axis.
void ExpectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

class GridManagerTest : public ::testing::Test {
protected:
    GridManagerTest() { RunningGame::ResetClassWideState(); }
    ~GridManagerTest() override {
        // The objects go first, so whatever their teardown does to class-wide state is wiped by
        // the reset that follows. Left to the member's own destructor, they would be torn down
        // only after this body, later than the reset.
        world.DestroyEverything();
        RunningGame::ResetClassWideState();
    }

    /// A grid manager whose start (which builds the cells) has run.
    GridManager* MakeGrid(const std::vector<std::string>& rows, const Vector3& start = {0, 0, 0},
                          const Vector3& cellSize = {1, 1, 1}) {
        auto* grid = world.CreateObject("Grid")->AddComponent<GridManager>();
        grid->Grid = Grid::FromRows(rows);
        grid->StarPosition = start;
        grid->CellSize = cellSize;
        // The layout, start and cell size must be set by now, because this frame builds the cells
        // from them.
        world.Frame();
        return grid;
    }

    // Only the grid offsets carry meaning here; position and size stay zero. No frame is run, so
    // the new block can be dropped at once.
    Block* MakeBlock(std::initializer_list<GridPosition> offsets) {
        auto* block = world.CreateObject("Block")->AddComponent<Block>();
        for (const GridPosition& offset : offsets) {
            block->BlockCells.emplace_back(Vector3(0), Vector3(0), offset);
        }
        return block;
    }

    // False covers two cases: no cell exists at the start position, or the grid refused the block.
    // A test that needs to know which one must check the cell separately.
    static bool Drop(GridManager& grid, Block& block, const GridPosition& start) {
        const Cell* startCell = grid.GetCellByGridPosition(start);
        return startCell != nullptr && grid.SetToGrid(*startCell, block);
    }

    // The result follows the order of GridCells(), by row and then by column, so expected lists
    // must be written in that order and not in the order of the block's offsets.
    static std::vector<GridPosition> OccupiedCells(const GridManager& grid) {
        std::vector<GridPosition> occupied;
        for (const Cell& cell : grid.GridCells()) {
            if (cell.Occupied) {
                occupied.push_back(cell.GridPosition());
            }
        }
        return occupied;
    }

    /// Fills the first `count` cells with single-cell blocks.
    void FillCells(GridManager& grid, int count) {
        for (int i = 0; i < count; ++i) {
            // A fatal failure here leaves only this helper, not the calling test. The index is
            // unchecked, so count must not exceed the number of cells.
            ASSERT_TRUE(Drop(grid, *MakeBlock({{0, 0, 0}}),
                             grid.GridCells()[static_cast<std::size_t>(i)].GridPosition()));
        }
    }

    engine::Engine world;
};

// The fields are set by hand rather than through MakeGrid because the tile template also has to be
// in place before the first frame.
TEST_F(GridManagerTest, BuildsOneCellPerActiveEntryWithATileAtItsCentre) {
    auto* grid = world.CreateObject("Grid")->AddComponent<GridManager>();
    grid->Grid = Grid::FromRows({"#.#", "", "#"});
    grid->StarPosition = {1, 2, 3};
    grid->CellSize = {2, 4, 0.5f};
    grid->CellMeshPref = engine::TemplateFromJson(engine::Json::parse(R"({"name": "Tile"})"),
                                                  "GridManagerTest/Tile");
    world.Frame();

    const std::vector<Cell>& cells = grid->GridCells();
    ASSERT_EQ(cells.size(), 3u);
    const std::vector<GridPosition> expected{{0, 0, 0}, {0, 2, 0}, {2, 0, 0}};
    // A centre is the start plus column times width, half the height, and minus row times depth.
    // For (0, 2): 1 + 2 * 2 = 5, 2 + 4 / 2 = 4 and 3. For (2, 0): 1, 4 and 3 - 2 * 0.5 = 2.
    const std::vector<Vector3> centres{{1, 4, 3}, {5, 4, 3}, {1, 4, 2}};
    std::vector<engine::GameObject*> tiles;
    for (engine::GameObject* root : world.activeScene().RootObjects()) {
        if (root->name == "Tile") {
            tiles.push_back(root);
        }
    }
    // The loop below pairs tile i with cell i, so it needs equal counts and relies on root objects
    // being listed in the order the tiles were made.
    ASSERT_EQ(tiles.size(), 3u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].GridPosition(), expected[i]);
        ExpectVector(cells[i].Position(), centres[i]);
        ExpectVector(cells[i].Size(), {2, 4, 0.5f});
        EXPECT_FALSE(cells[i].Occupied);
        ExpectVector(tiles[i]->transform().position(), centres[i]);
    }
}

TEST_F(GridManagerTest, CellCentresLieOnTheGridPlaneWhetherACellExistsOrNot) {
    GridManager* grid = MakeGrid({"#"});
    // The position is computed, not looked up: with unit cells and a zero start, row 2 gives z =
    // -2, column 3 gives x = 3, and y is half a cell height.
    ExpectVector(grid->GetCellPositionByGridPosition({2, 3, 0}), {3, 0.5f, -2});
    // No cell there, and the tier does not lift the point.
    ExpectVector(grid->GetCellPositionByGridPosition({-1, 4, 2}), {4, 0.5f, 1});
    EXPECT_EQ(grid->GetCellByGridPosition({2, 3, 0}), nullptr);
    EXPECT_EQ(grid->GetCellByGridPosition({0, 0, 1}), nullptr);
    ASSERT_NE(grid->GetCellByGridPosition({0, 0, 0}), nullptr);
    // The lookup returns a pointer into the grid's own cells, not to a copy.
    EXPECT_EQ(grid->GetCellByGridPosition({0, 0, 0}), &grid->GridCells()[0]);
}

TEST_F(GridManagerTest, ClosestCellIsWithinAnInclusiveReachAndTiesGoToTheEarlierCell) {
    GridManager* grid = MakeGrid({"##", "##"});
    struct Case {
        const char* what;
        Vector3 point;
        bool found;
        GridPosition cell;
    };
    // The centres lie at y = 0.5 and the reach is 1, so y = 1.5 above a centre is just within it
    // and y = 1.51 is not. In the tie cases the distances are equal, and the cell that comes first
    // in GridCells() wins.
    const Case cases[] = {
        {"on a centre", {1, 0.5f, 0}, true, {0, 1, 0}},
        {"exactly the reach away", {1, 1.5f, 0}, true, {0, 1, 0}},
        {"just beyond the reach of every cell", {1, 1.51f, 0}, false, {}},
        {"between two cells of one row", {0.5f, 0.5f, 0}, true, {0, 0, 0}},
        {"between two rows", {1, 0.5f, -0.5f}, true, {0, 1, 0}},
        {"amid four cells", {0.5f, 0.5f, -0.5f}, true, {0, 0, 0}},
        {"far away", {10, 0.5f, 10}, false, {}},
    };
    for (const Case& c : cases) {
        // Starts as a valid pointer so that the null check after a miss proves the search clears
        // it rather than leaving the old value.
        const Cell* cell = grid->GridCells().data();
        EXPECT_EQ(grid->FindClosestCell(c.point, cell), c.found) << c.what;
        if (c.found) {
            ASSERT_NE(cell, nullptr) << c.what;
            EXPECT_EQ(cell->GridPosition(), c.cell) << c.what;
        } else {
            EXPECT_EQ(cell, nullptr) << c.what;
        }
    }
}

TEST_F(GridManagerTest, PlacingCoversTheCellsOfTheWorkedExample) {
    GridManager* grid = MakeGrid({"####", "####", "####", "####"});
    Block* block = MakeBlock({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(Drop(*grid, *block, {3, 2, 0}));
    // Row offsets are subtracted: from (3, 2), offset (1, 0) gives (2, 2), while offset (0, 1)
    // gives (3, 3).
    EXPECT_EQ(OccupiedCells(*grid), (std::vector<GridPosition>{{2, 2, 0}, {3, 2, 0}, {3, 3, 0}}));
    EXPECT_TRUE(grid->PlacedBlockTable().Contains(*block));
    EXPECT_EQ(grid->IsGridCompleted(), 19);  // 3 of 16, rounded up
}

TEST_F(GridManagerTest, RefusalsChangeNothing) {
    GridManager* grid = MakeGrid({"###", "#.#", "###"});
    Block* first = MakeBlock({{0, 0, 0}});
    ASSERT_TRUE(Drop(*grid, *first, {2, 1, 0}));
    const std::vector<GridPosition> before = OccupiedCells(*grid);

    struct Case {
        const char* what;
        std::initializer_list<GridPosition> offsets;
        GridPosition start;
    };
    // Targets are start minus row offset, plus column and tier. For example, (0, 1) with offset
    // (1, 0) reaches row -1, and (2, 0) with offset (0, 1) reaches (2, 1), where the first block
    // sits.
    const Case cases[] = {
        {"a target in a hole", {{0, 0, 0}, {1, 0, 0}}, {2, 1, 0}},
        {"a target outside the layout", {{0, 0, 0}, {0, 1, 0}}, {0, 2, 0}},
        {"a target above the grid", {{0, 0, 0}, {0, 0, 1}}, {0, 0, 0}},
        {"a target occupied", {{0, 0, 0}, {0, 1, 0}}, {2, 0, 0}},
        {"the start cell occupied, though no block cell sits on it", {{0, 1, 0}}, {2, 1, 0}},
        {"a negative row", {{0, 0, 0}, {1, 0, 0}}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Block* block = MakeBlock(c.offsets);
        EXPECT_FALSE(Drop(*grid, *block, c.start)) << c.what;
        EXPECT_FALSE(grid->PlacedBlockTable().Contains(*block)) << c.what;
        // Compared with one snapshot throughout, so a refusal that had already marked some free
        // target, such as (2, 0) in the occupied case, would show up.
        EXPECT_EQ(OccupiedCells(*grid), before) << c.what;
    }
    // A block already placed is never entered twice.
    EXPECT_FALSE(Drop(*grid, *first, {0, 0, 0}));
    // (0, 0) was free, so this refusal comes from the block being in the table already.
    EXPECT_EQ(OccupiedCells(*grid), before);
    EXPECT_EQ(grid->PlacedBlockTable().size(), 1u);
}

TEST_F(GridManagerTest, RemovingFreesTheBlocksCellsAndOnlyThose) {
    GridManager* grid = MakeGrid({"###"});
    Block* left = MakeBlock({{0, 0, 0}, {0, 1, 0}});
    Block* right = MakeBlock({{0, 0, 0}});
    ASSERT_TRUE(Drop(*grid, *left, {0, 0, 0}));
    ASSERT_TRUE(Drop(*grid, *right, {0, 2, 0}));
    EXPECT_EQ(grid->IsGridCompleted(), 100);

    grid->RemoveFromGrid(*MakeBlock({{0, 0, 0}}));  // never placed
    EXPECT_EQ(grid->IsGridCompleted(), 100);
    grid->RemoveFromGrid(*left);
    EXPECT_EQ(OccupiedCells(*grid), (std::vector<GridPosition>{{0, 2, 0}}));
    // One of three cells is left, 33.3 percent, which rounds up to 34.
    EXPECT_EQ(grid->IsGridCompleted(), 34);
    EXPECT_FALSE(grid->PlacedBlockTable().Contains(*left));
    // Removing the same block a second time must be harmless and leave the right block's cell
    // taken.
    grid->RemoveFromGrid(*left);
    EXPECT_EQ(grid->IsGridCompleted(), 34);
    // The freed cells take a block again.
    EXPECT_TRUE(Drop(*grid, *MakeBlock({{0, 0, 0}, {0, 1, 0}}), {0, 0, 0}));
}

// Rounding up means 199 of 200 cells, 99.5 percent, already reports 100. Exact values such as 79
// of 100 must not be pushed up to 80 by float error.
TEST_F(GridManagerTest, FillIsRoundedUpInFloats) {
    struct Case {
        int rows, columns, filled, fill;
    };
    const Case cases[] = {{1, 3, 0, 0},     {1, 3, 1, 34},    {1, 3, 3, 100},
                          {10, 10, 79, 79}, {10, 10, 80, 80}, {10, 20, 199, 100}};
    for (const Case& c : cases) {
        // A case needs a world with no manager installed; otherwise the new grid would count as a
        // copy and remove itself.
        RunningGame::ResetClassWideState();
        world.DestroyEverything();
        GridManager* grid = MakeGrid(
            std::vector<std::string>(static_cast<std::size_t>(c.rows),
                                     std::string(static_cast<std::size_t>(c.columns), '#')));
        FillCells(*grid, c.filled);
        EXPECT_EQ(grid->IsGridCompleted(), c.fill) << c.filled << " of " << c.rows * c.columns;
    }
}

// With no cells, a plain filled-to-total ratio would be 0 / 0; the fill has to come out as 0
// instead.
TEST_F(GridManagerTest, ALayoutWithoutCellsReportsAnEmptyFill) {
    GridManager* grid = MakeGrid({"..", ""});
    EXPECT_TRUE(grid->GridCells().empty());
    EXPECT_EQ(grid->IsGridCompleted(), 0);
    const Cell* cell = nullptr;
    EXPECT_FALSE(grid->FindClosestCell({0, 0.5f, 0}, cell));
}

TEST_F(GridManagerTest, ACopyInTheSameSceneRemovesItselfAndALaterSceneInstallsItsOwn) {
    GridManager* first = MakeGrid({"#"});
    // Held as a Ref because it turns empty once the object is destroyed, which a raw pointer could
    // not show.
    engine::Ref<engine::GameObject> copy = world.CreateObject("Copy");
    copy->AddComponent<GridManager>();
    world.Frame();
    EXPECT_EQ(GridManager::Instance.get(), first);
    EXPECT_FALSE(copy);

    // Stands in for leaving the scene: once the frame below has run, the instance is empty and the
    // next manager can install itself. The pointer first must not be used after that.
    world.Destroy(&first->gameObject());
    world.Frame();
    EXPECT_FALSE(GridManager::Instance);
    GridManager* next = MakeGrid({"##"});
    EXPECT_EQ(GridManager::Instance.get(), next);
}

}  // namespace
