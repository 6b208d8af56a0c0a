#pragma once
// A layout written by hand may list a cell or a block's offset twice; the searches count each
// cell once, so both the solver and the hint search read positions through this.
#include <vector>

#include "game/blocks/Grid.h"

/// The positions in their first order, each kept once.
std::vector<GridPosition> Distinct(const std::vector<GridPosition>& positions);
