#pragma once
// Proves every level of the build list can be finished: builds each scene without waking it,
// reads its grid and block shapes, counts the exact covers, measures the difficulty (see
// LevelDifficulty.h) and prints one line per level.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/blocks/Grid.h"

/// A level's puzzle as its scene file holds it: the grid cells and, by button ID, each block's
/// cell offsets.
struct LevelShape {
    std::vector<GridPosition> cells;
    std::vector<std::vector<GridPosition>> blocks;
};

/// Reads the grid and the block shapes of one scene of the build list, waking nothing; throws
/// engine::AssetError when the scene has no grid or a preset no block.
LevelShape ReadLevelShape(const engine::BuildEntry& entry);

/// One line per level to `out` ("Level_3: 16 cells, 5 blocks, 4 solutions, difficulty 35"); returns
/// the problems found (a level without a grid, without cells, or without any solution).
std::vector<std::string> CheckLevelPuzzles(std::ostream& out);
