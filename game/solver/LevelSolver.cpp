#include "game/solver/LevelSolver.h"

#include <queue>

#include "game/solver/Distinct.h"

// Items: one per block (used exactly once), then one per grid cell (covered exactly once).
LevelSolver::LevelSolver(const std::vector<GridPosition>& gridCells, std::vector<BlockShape> blocks)
    : gridCells_(Distinct(gridCells)),
      blocks_(std::move(blocks)),
      cover_(static_cast<int>(blocks_.size() + gridCells_.size())) {
    for (std::size_t i = 0; i < gridCells_.size(); ++i) {
        cellIndex_.emplace(gridCells_[i], static_cast<int>(i));
    }
    std::size_t blockArea = 0;
    for (BlockShape& shape : blocks_) {
        // An offset listed twice still covers one cell.
        shape = Distinct(shape);
        blockArea += shape.size();
    }
    areaMatches_ = blockArea == gridCells_.size();
    if (areaMatches_) {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            AddPlacements(static_cast<int>(b));
        }
    }
}

LevelSolver::LevelSolver(const Grid& grid, std::vector<BlockShape> blocks)
    : LevelSolver(grid.ActivePositions(), std::move(blocks)) {}

// The start cell must itself be a grid cell, as a drop snaps the block's origin to one.
void LevelSolver::AddPlacements(int block) {
    const BlockShape& shape = blocks_[static_cast<std::size_t>(block)];
    int blockCount = static_cast<int>(blocks_.size());
    for (const GridPosition& start : gridCells_) {
        Placement placement{block, start, {}};
        std::vector<int> items{block};
        for (const GridPosition& offset : shape) {
            auto cell = cellIndex_.find(start + offset);
            if (cell == cellIndex_.end()) {
                break;
            }
            placement.cells.push_back(cell->second);
            items.push_back(blockCount + cell->second);
        }
        if (placement.cells.size() == shape.size()) {
            cover_.AddOption(items);
            placements_.push_back(std::move(placement));
        }
    }
}

// A drop is refused while its start cell is occupied, so a block must drop before the block
// that covers its start cell (unless that is itself). A cycle of such blocks cannot be played.
std::optional<LevelSolution> LevelSolver::ToLevelSolution(
    const ExactCover::Solution& options) const {
    std::size_t blockCount = blocks_.size();
    LevelSolution solution;
    solution.startCells.resize(blockCount);
    std::vector<int> cellOwner(gridCells_.size(), -1);
    for (int option : options) {
        const Placement& placement = placements_[static_cast<std::size_t>(option)];
        solution.startCells[static_cast<std::size_t>(placement.block)] = placement.start;
        for (int cell : placement.cells) {
            cellOwner[static_cast<std::size_t>(cell)] = placement.block;
        }
    }
    std::vector<int> mustFollow(blockCount, -1);  // the block that has to drop after this one
    std::vector<int> waitingOn(blockCount, 0);    // blocks that have to drop before this one
    for (std::size_t b = 0; b < blockCount; ++b) {
        int owner = cellOwner[static_cast<std::size_t>(cellIndex_.at(solution.startCells[b]))];
        if (owner != static_cast<int>(b)) {
            mustFollow[b] = owner;
            ++waitingOn[static_cast<std::size_t>(owner)];
        }
    }
    std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
    for (std::size_t b = 0; b < blockCount; ++b) {
        if (waitingOn[b] == 0) {
            ready.push(static_cast<int>(b));
        }
    }
    while (!ready.empty()) {
        int block = ready.top();
        ready.pop();
        solution.dropOrder.push_back(block);
        int next = mustFollow[static_cast<std::size_t>(block)];
        if (next >= 0 && --waitingOn[static_cast<std::size_t>(next)] == 0) {
            ready.push(next);
        }
    }
    if (solution.dropOrder.size() != blockCount) {
        return std::nullopt;
    }
    return solution;
}

void LevelSolver::ForEachSolution(const std::function<bool(const LevelSolution&)>& onSolution) {
    if (!areaMatches_) {
        return;
    }
    cover_.ForEachSolution([this, &onSolution](const ExactCover::Solution& options) {
        std::optional<LevelSolution> solution = ToLevelSolution(options);
        return !solution || onSolution(*solution);
    });
}

std::optional<LevelSolution> LevelSolver::FindFirst() {
    std::optional<LevelSolution> first;
    ForEachSolution([&first](const LevelSolution& solution) {
        first = solution;
        return false;
    });
    return first;
}

std::int64_t LevelSolver::Count(std::int64_t cap) {
    std::int64_t count = 0;
    if (cap <= 0) {
        return 0;
    }
    ForEachSolution([&count, cap](const LevelSolution&) { return ++count < cap; });
    return count;
}
