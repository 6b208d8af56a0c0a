#pragma once
// Reads the puzzle of the level that is open: its grid cells and, for each block button, the
// shape and follow offset of the block it spawns (read from the block template without building
// anything that runs).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/Grid.h"

struct LevelBlock {
    std::vector<GridPosition> cells;  // offsets from the block's origin cell
    engine::Vector3 offset{0, 0, 0};  // the block's follow offset
};

struct LevelPuzzle {
    std::vector<GridPosition> gridCells;
    std::vector<LevelBlock> blocks;  // by button ID
};

/// The open level's puzzle, or nothing (with `error` saying why) when no grid is up yet.
std::optional<LevelPuzzle> ReadOpenLevel(std::string* error = nullptr);
