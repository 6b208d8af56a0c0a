#pragma once
// How hard a level is to search: a plain exact-cover search, with no look-ahead and no choice
// of the most constrained cell, always fills the first empty cell (row by row, left to right)
// with each unused block that fits there, and counts every block it places on the way to all
// solutions. A player who tries blocks where they fit and takes them back at a dead end walks a
// similar tree, so the count says how much trying a level asks for; the solution count and the
// block count stand beside it.
#include <cstdint>
#include <limits>
#include <vector>

#include "game/blocks/Grid.h"

struct LevelMeasure {
    int cells = 0;
    int blocks = 0;
    /// Exact covers, every block used once; blocks of the same shape count apart.
    std::int64_t solutions = 0;
    /// Blocks placed by the plain search until it has seen every solution.
    std::int64_t searchNodes = 0;
    /// The search stopped at its node cap: both counts are lower bounds.
    bool capped = false;
};

/// Where each block fits on a grid of up to 64 cells (std::invalid_argument beyond that): for
/// block b, one mask per grid cell that can take the block's origin, in the order of
/// `gridCells`; bit i of a mask stands for gridCells[i]. Searches over the cells share it.
std::vector<std::vector<std::uint64_t>> FitMasks(
    const std::vector<GridPosition>& gridCells,
    const std::vector<std::vector<GridPosition>>& blocks);
/// The mask with a bit for each of `cells` grid cells (all 64 from 64 on).
std::uint64_t FullMask(std::size_t cells);

/// Measures a level of up to 64 cells; std::invalid_argument beyond that. A level whose block
/// cells do not add up to its grid cells has no solution and is not searched. The search stops
/// after `nodeCap` nodes, so a designer's draft with millions of answers cannot hang a check.
LevelMeasure MeasureLevel(const std::vector<GridPosition>& gridCells,
                          const std::vector<std::vector<GridPosition>>& blocks,
                          std::int64_t nodeCap = std::int64_t{1} << 40);
