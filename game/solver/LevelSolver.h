#pragma once
// Solves a level: puts every block of the level into the grid exactly once so that every grid
// cell is covered exactly once, the way a player drops them (no rotation; block cell at offset o
// lands on start + o, which subtracts rows).
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/blocks/Grid.h"
#include "game/solver/ExactCover.h"

struct LevelSolution {
    /// For each block, in the order given, the grid cell its origin is dropped on.
    std::vector<GridPosition> startCells;
    /// Block indices in an order of drops that the grid accepts: a block whose own cells leave
    /// out its start cell drops before the block that covers that cell.
    std::vector<int> dropOrder;
};

class LevelSolver {
public:
    using BlockShape = std::vector<GridPosition>;  // cell offsets from the block's origin cell

    LevelSolver(const std::vector<GridPosition>& gridCells, std::vector<BlockShape> blocks);
    LevelSolver(const Grid& grid, std::vector<BlockShape> blocks);

    /// Calls `onSolution` for every solution that can be played, until it returns false.
    void ForEachSolution(const std::function<bool(const LevelSolution&)>& onSolution);
    std::optional<LevelSolution> FindFirst();
    /// Solutions that differ in any block's start cell count apart, also for blocks of the same
    /// shape. Stops at `cap`.
    std::int64_t Count(std::int64_t cap = std::numeric_limits<std::int64_t>::max());

private:
    struct Placement {
        int block;
        GridPosition start;
        std::vector<int> cells;  // indices into gridCells_
    };

    void AddPlacements(int block);
    std::optional<LevelSolution> ToLevelSolution(const ExactCover::Solution& options) const;

    std::vector<GridPosition> gridCells_;
    std::unordered_map<GridPosition, int> cellIndex_;
    std::vector<BlockShape> blocks_;
    std::vector<Placement> placements_;  // by option index
    bool areaMatches_ = false;
    ExactCover cover_;
};
