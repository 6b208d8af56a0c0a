#include "game/blocks/CellLookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Float rounding of a cell centre, and of a distance near the reach, stays far below this share
// of the largest coordinate; the window is widened by that much, so it misses no cell the plain
// walk could take while a cell is wider than it.
constexpr double kRoundingShare = 1e-5;

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The indices i whose centre origin + sign * step * i can lie within `reach` of `point` along
// one axis, cut to 0..count-1. The range is widened by the worst float rounding of a centre and
// of the distance, which stays below a cell; false where that cannot be promised.
bool AxisRange(double point, double reach, double origin, double step, double sign, int count,
               int& first, int& last) {
    const double extent = std::fabs(origin) + std::fabs(step) * count + reach;
    const double slack = extent * kRoundingShare;
    if (step == 0 || slack >= std::fabs(step)) {
        return false;
    }
    const double a = sign * (point - reach - slack - origin) / step;
    const double b = sign * (point + reach + slack - origin) / step;
    const double lo = std::ceil(std::min(a, b));
    const double hi = std::floor(std::max(a, b));
    if (hi < 0 || lo > count - 1) {
        first = 0;
        last = -1;
        return true;
    }
    first = static_cast<int>(std::max(lo, 0.0));
    last = static_cast<int>(std::min(hi, static_cast<double>(count - 1)));
    return true;
}

}  // namespace

void CellLookup::Build(const Grid& layout, const std::vector<Cell>& cells,
                       const engine::Vector3& start, const engine::Vector3& cellSize) {
    Clear();
    start_ = start;
    cellSize_ = cellSize;
    cellCount_ = cells.size();
    rows_.reserve(layout.Rows.size());
    std::size_t slots = 0;
    for (const Row& row : layout.Rows) {
        const int columns = static_cast<int>(row.Columns.size());
        rows_.push_back(RowSpan{slots, columns});
        slots += row.Columns.size();
        widestRow_ = std::max(widestRow_, columns);
    }
    slots_.assign(slots, Slot{-1, engine::Vector3(0)});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const GridPosition& p = cells[i].GridPosition();
        slots_[rows_[static_cast<std::size_t>(p.row)].first + static_cast<std::size_t>(p.column)] =
            Slot{static_cast<int>(i), cells[i].Position()};
    }
}

void CellLookup::Clear() {
    rows_.clear();
    slots_.clear();
    widestRow_ = 0;
    cellCount_ = 0;
}

int CellLookup::Find(const GridPosition& position) const {
    if (position.tier != 0 || position.row < 0 || position.row >= static_cast<int>(rows_.size()) ||
        position.column < 0) {
        return -1;
    }
    const RowSpan& row = rows_[static_cast<std::size_t>(position.row)];
    if (position.column >= row.columns) {
        return -1;
    }
    return slots_[row.first + static_cast<std::size_t>(position.column)].index;
}

bool CellLookup::WindowAround(const engine::Vector3& point, float reach, Window& window) const {
    if (!Finite(point) || !Finite(start_) || !Finite(cellSize_) || !std::isfinite(reach) ||
        reach < 0 || rows_.empty() || widestRow_ == 0) {
        return false;
    }
    if (!AxisRange(point.x, reach, start_.x, cellSize_.x, 1.0, widestRow_, window.firstColumn,
                   window.lastColumn) ||
        !AxisRange(point.z, reach, start_.z, cellSize_.z, -1.0, static_cast<int>(rows_.size()),
                   window.firstRow, window.lastRow)) {
        return false;
    }
    // A window as large as the grid is walked faster as the plain list.
    const double rows = std::max(0, window.lastRow - window.firstRow + 1);
    const double columns = std::max(0, window.lastColumn - window.firstColumn + 1);
    return rows * columns < static_cast<double>(cellCount_);
}

int CellLookup::FindClosest(const std::vector<Cell>& cells, const engine::Vector3& point,
                            float reach) const {
    Window window{};
    if (cells.size() != cellCount_ || !WindowAround(point, reach, window)) {
        return FindClosestByScan(cells, point, reach);
    }
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int r = window.firstRow; r <= window.lastRow; ++r) {
        const RowSpan& row = rows_[static_cast<std::size_t>(r)];
        const int last = std::min(window.lastColumn, row.columns - 1);
        for (int c = window.firstColumn; c <= last; ++c) {
            const Slot& slot = slots_[row.first + static_cast<std::size_t>(c)];
            if (slot.index < 0) {
                continue;
            }
            const float d = glm::distance(point, slot.centre);
            if (d < bestDistance && d <= reach) {
                best = slot.index;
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
        if (d < bestDistance && d <= reach) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}
