/*
 * Compares the fast cell lookup with the plain walk over all cells, which serves as the reference
 * for both exact positions and nearest cells. One test does this on random grids with probes
 * chosen to hit ties and borders, the other on cell sizes that are zero or negative. Build takes
 * the layout, start and size, and the same cell list is passed again to each nearest search, so
 * the list must match the grid that was built.
 */
#include "game/blocks/CellLookup.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using engine::Vector3;

// Holds everything Build needs, with the cells in the order of the layout's active positions.
struct RandomGrid {
    Grid layout;
    std::vector<Cell> cells;
    Vector3 start;
    Vector3 size;
};

// Cells are made as the grid manager makes them: row by row, at the lattice centres.
RandomGrid MakeGrid(std::mt19937& rng) {
    // A row may have no columns at all, so empty rows and even grids without cells occur. One
    // column in four, on average, becomes a hole.
    std::uniform_int_distribution<int> rowCount(1, 30), columnCount(0, 30), hole(0, 3);
    std::uniform_real_distribution<float> startAxis(-50, 50), cellAxis(0.2f, 3.0f);
    RandomGrid grid;
    grid.start = {startAxis(rng), startAxis(rng), startAxis(rng)};
    grid.size = {cellAxis(rng), cellAxis(rng), cellAxis(rng)};
    const int rows = rowCount(rng);
    for (int r = 0; r < rows; ++r) {
        Row row;
        const int columns = columnCount(rng);
        for (int c = 0; c < columns; ++c) {
            row.Columns.push_back(Column{hole(rng) != 0});
        }
        grid.layout.Rows.push_back(row);
    }
    for (const GridPosition& p : grid.layout.ActivePositions()) {
        // x grows with the column while z falls with the row, and the centre lies half a cell
        // above the start height.
        const Vector3 centre(grid.start.x + grid.size.x * static_cast<float>(p.column),
                             grid.start.y + 0.5f * grid.size.y,
                             grid.start.z - grid.size.z * static_cast<float>(p.row));
        grid.cells.emplace_back(centre, grid.size, p);
    }
    return grid;
}

TEST(CellLookup, AgreesWithThePlainWalkOnRandomGrids) {
    // A fixed seed repeats the same grids from run to run, so the round and probe in a failure
    // message lead back to the case.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 200; ++round) {
        const RandomGrid grid = MakeGrid(rng);
        CellLookup lookup;
        lookup.Build(grid.layout, grid.cells, grid.start, grid.size);
        std::uniform_real_distribution<float> reach(0.0f, 4.0f), jitter(-1.5f, 1.5f);
        // Indices reach at most 29, so these ranges also ask for positions before the first and
        // after the last, and for tiers below and above the grid.
        std::uniform_int_distribution<int> rowPick(-2, 32), columnPick(-2, 32), tierPick(-1, 1);
        for (int probe = 0; probe < 200; ++probe) {
            const GridPosition position(rowPick(rng), columnPick(rng), tierPick(rng));
            ASSERT_EQ(lookup.Find(position), CellLookup::FindByScan(grid.cells, position))
                << position.ToString();
            // Points near lattice centres and half-way points between columns, rows or both,
            // where ties and the reach's edge decide.
            Vector3 point(grid.start.x + grid.size.x * (static_cast<float>(position.column) +
                                                        0.5f * static_cast<float>(probe % 3)),
                          grid.start.y + 0.5f * grid.size.y + (probe % 4 == 0 ? jitter(rng) : 0),
                          grid.start.z - grid.size.z * (static_cast<float>(position.row) +
                                                        0.5f * static_cast<float>(probe / 3 % 2)));
            if (probe % 5 == 0) {
                point.x += jitter(rng);
                point.z += jitter(rng);
            }
            // Every seventh probe uses exactly half a cell's width as its reach, which puts a
            // point halfway between two columns right on the edge, up to rounding.
            const float r = probe % 7 == 0 ? 0.5f * grid.size.x : reach(rng);
            ASSERT_EQ(lookup.FindClosest(grid.cells, point, r),
                      CellLookup::FindClosestByScan(grid.cells, point, r))
                << "round " << round << " probe " << probe;
        }
    }
}

TEST(CellLookup, UnusualSettingsFallBackToTheWalk) {
    Grid layout = Grid::FromRows({"###", "###"});
    // With a width of 0 the three columns share one x, so a column cannot be found by dividing by
    // the cell size. The reaches below include zero and a negative one for the same comparison.
    for (const Vector3& size : {Vector3(0, 1, 1), Vector3(1, 1, 0), Vector3(-1, 1, -2)}) {
        std::vector<Cell> cells;
        for (const GridPosition& p : layout.ActivePositions()) {
            cells.emplace_back(Vector3(size.x * static_cast<float>(p.column), 0.5f,
                                       -size.z * static_cast<float>(p.row)),
                               size, p);
        }
        CellLookup lookup;
        lookup.Build(layout, cells, {0, 0, 0}, size);
        for (const Vector3& point :
             {Vector3(0, 0.5f, 0), Vector3(-1, 0.5f, 2), Vector3(2, 0, -1)}) {
            for (float reach : {0.0f, 1.0f, 100.0f, -1.0f}) {
                EXPECT_EQ(lookup.FindClosest(cells, point, reach),
                          CellLookup::FindClosestByScan(cells, point, reach));
            }
        }
    }
}

}  // namespace
