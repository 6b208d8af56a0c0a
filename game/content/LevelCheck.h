#pragma once
// Proves every level of the build list can be finished: builds each scene without waking it,
// reads its grid and block shapes, counts the exact covers, measures the difficulty (see
// LevelDifficulty.h) and prints one line per level.
#include <ostream>
#include <string>
#include <vector>

/// One line per level to `out` ("Level_3: 16 cells, 5 blocks, 4 solutions, difficulty 61"); returns
/// the problems found (a level without a grid, without cells, or without any solution).
std::vector<std::string> CheckLevelPuzzles(std::ostream& out);
