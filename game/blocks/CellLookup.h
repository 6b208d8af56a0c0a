#pragma once
// Answers the grid manager's two questions, "which cell has this address" and "which cell is
// closest to this point", on large grids without walking every cell, with exactly the answers
// of the plain walk over the cell list (the first cell in list order wins a tie).
//
// The level-grid cells sit on a lattice: the cell of row r, column c is centred at
// (start.x + size.x * c, y, start.z - size.z * r). A point can only be within reach of the cells
// in a small window of rows and columns around it, and the window is walked row by row, columns
// ascending, which is the list's own order. Where the window cannot be trusted (a cell size of
// zero, coordinates so large that float rounding exceeds a cell, a reach wider than the grid)
// the plain walk answers.
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/Grid.h"

class CellLookup {
public:
    /// Indexes `cells`, which were made from `layout` with this start point and cell size.
    void Build(const Grid& layout, const std::vector<Cell>& cells, const engine::Vector3& start,
               const engine::Vector3& cellSize);
    void Clear();

    /// The index of the cell with this grid position, or -1.
    int Find(const GridPosition& position) const;
    /// The index of the cell whose centre is closest to `point` and at most `reach` away, or -1.
    int FindClosest(const std::vector<Cell>& cells, const engine::Vector3& point,
                    float reach) const;

    /// The plain walks over the list, which define the answers.
    static int FindByScan(const std::vector<Cell>& cells, const GridPosition& position);
    static int FindClosestByScan(const std::vector<Cell>& cells, const engine::Vector3& point,
                                 float reach);

private:
    struct Window {
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    bool WindowAround(const engine::Vector3& point, float reach, Window& window) const;

    // Row r's columns take slots_[first .. first + columns): per column the index of its cell
    // (-1 for a hole) beside a copy of the cell's centre. One block of memory, so that a window
    // reads a few cache lines per row and never the cell list itself.
    struct RowSpan {
        std::size_t first;
        int columns;
    };
    struct Slot {
        int index;
        engine::Vector3 centre;
    };
    std::vector<RowSpan> rows_;
    std::vector<Slot> slots_;
    int widestRow_ = 0;
    std::size_t cellCount_ = 0;
    engine::Vector3 start_{0, 0, 0};
    engine::Vector3 cellSize_{1, 1, 1};
};
