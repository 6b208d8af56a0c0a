/*
 * Finds the cell at a grid position, or the one nearest a world point, without walking the whole
 * cell list. Build records each cell's list index by row and column; Find reads that table, and
 * FindClosest uses it to visit only the rows and columns around the point. Because the table holds
 * indices, callers must pass the list in the order Build saw and build again after a change. Where
 * a window cannot be worked out or saves nothing, FindClosest falls back to the full scan.
 */
#include "game/grid/CellLookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Float rounding of a cell centre stays far below this share of the largest coordinate; the
// window keeps one spare cell on each side, so it is exact while a cell is wider than that.
constexpr double kRoundingShare = 1e-5;

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The indices i whose centre origin + sign * step * i can lie within `reach` of `point` along
// one axis, widened by a cell on each side and cut to 0..count-1.
bool AxisRange(double point, double reach, double origin, double step, double sign, int count,
               int& first, int& last) {
    // With origin 0, step 1, 100 cells and reach 0 the extent is 100 and its rounding share 0.001,
    // far below the step, so the window holds. Returning false sends FindClosest to the scan.
    const double extent = std::fabs(origin) + std::fabs(step) * count + reach;
    if (step == 0 || extent * kRoundingShare >= std::fabs(step)) {
        return false;
    }
    // Solves origin + sign * step * i = point ± reach for i. Origin 0, step 2, sign -1, point -6
    // and reach 1 give 3.5 and 2.5, so indices 1 to 5 after widening. A negative sign or step
    // swaps the ends, hence min and max below.
    const double a = sign * (point - reach - origin) / step;
    const double b = sign * (point + reach - origin) / step;
    const double lo = std::floor(std::min(a, b)) - 1;
    const double hi = std::ceil(std::max(a, b)) + 1;
    // A point far off the grid leaves first above last, which the loops in FindClosest treat as an
    // empty window.
    first = static_cast<int>(std::max(lo, 0.0));
    last = static_cast<int>(std::min(hi, static_cast<double>(count - 1)));
    return true;
}

}  // namespace

// Every cell's row and column must exist in the layout. Slots without a cell stay -1, and rows may
// differ in length.
void CellLookup::Build(const Grid& layout, const std::vector<Cell>& cells,
                       const engine::Vector3& start, const engine::Vector3& cellSize) {
    Clear();
    start_ = start;
    cellSize_ = cellSize;
    cellCount_ = cells.size();
    rowCells_.resize(layout.Rows.size());
    for (std::size_t r = 0; r < layout.Rows.size(); ++r) {
        const std::size_t columns = layout.Rows[r].Columns.size();
        rowCells_[r].assign(columns, -1);
        widestRow_ = std::max(widestRow_, static_cast<int>(columns));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const GridPosition& p = cells[i].GridPosition();
        rowCells_[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.column)] =
            static_cast<int>(i);
    }
}

void CellLookup::Clear() {
    rowCells_.clear();
    widestRow_ = 0;
    cellCount_ = 0;
}

// Only tier 0 is in the table; another tier, or a position outside its row, gives -1.
int CellLookup::Find(const GridPosition& position) const {
    if (position.tier != 0 || position.row < 0 ||
        position.row >= static_cast<int>(rowCells_.size()) || position.column < 0) {
        return -1;
    }
    const std::vector<int>& row = rowCells_[static_cast<std::size_t>(position.row)];
    if (position.column >= static_cast<int>(row.size())) {
        return -1;
    }
    return row[static_cast<std::size_t>(position.column)];
}

bool CellLookup::WindowAround(const engine::Vector3& point, float reach, Window& window) const {
    if (!Finite(point) || !Finite(start_) || !Finite(cellSize_) || !std::isfinite(reach) ||
        reach < 0 || rowCells_.empty() || widestRow_ == 0) {
        return false;
    }
    // Columns run along +x and rows along -z, so row 2 has its centre at start_.z - 2 *
    // cellSize_.z.
    if (!AxisRange(point.x, reach, start_.x, cellSize_.x, 1.0, widestRow_, window.firstColumn,
                   window.lastColumn) ||
        !AxisRange(point.z, reach, start_.z, cellSize_.z, -1.0, static_cast<int>(rowCells_.size()),
                   window.firstRow, window.lastRow)) {
        return false;
    }
    // A window as large as the grid is walked faster as the plain list.
    const double rows = std::max(0, window.lastRow - window.firstRow + 1);
    // In a full 10 by 10 grid a 5 by 5 window passes, since 25 < 100.
    const double columns = std::max(0, window.lastColumn - window.firstColumn + 1);
    return rows * columns < static_cast<double>(cellCount_);
}

int CellLookup::FindClosest(const std::vector<Cell>& cells, const engine::Vector3& point,
                            float reach) const {
    Window window{};
    // The size check notices a list that grew or shrank since Build, but not one reordered at the
    // same length.
    if (cells.size() != cellCount_ || !WindowAround(point, reach, window)) {
        return FindClosestByScan(cells, point, reach);
    }
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int r = window.firstRow; r <= window.lastRow; ++r) {
        const std::vector<int>& row = rowCells_[static_cast<std::size_t>(r)];
        const int last = std::min(window.lastColumn, static_cast<int>(row.size()) - 1);
        for (int c = window.firstColumn; c <= last; ++c) {
            const int index = row[static_cast<std::size_t>(c)];
            if (index < 0) {
                continue;
            }
            const float d = glm::distance(point, cells[static_cast<std::size_t>(index)].Position());
            // Strictly less, so of equally distant cells the first visited wins; a cell exactly at
            // reach still counts.
            if (d < bestDistance && d <= reach) {
                best = index;
                bestDistance = d;
            }
        }
    }
    return best;
}

int CellLookup::FindByScan(const std::vector<Cell>& cells, const GridPosition& position) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].GridPosition().Equals(position)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CellLookup::FindClosestByScan(const std::vector<Cell>& cells, const engine::Vector3& point,
                                  float reach) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float d = glm::distance(point, cells[i].Position());
        // A NaN distance fails both comparisons, so a point that is not finite can end here with
        // -1.
        if (d < bestDistance && d <= reach) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}
