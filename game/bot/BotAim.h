#pragma once
// Where a finger goes to play a level: on a block's button, and over the cell a dragged block
// should land on. Screen pixels, origin at the bottom left.
#include <optional>

#include "engine/core/Math.h"
#include "game/blocks/Grid.h"

/// The finger point that drops a block with follow offset `offset` onto cell `start`; nothing
/// while there is no grid or camera.
std::optional<engine::Vector2> ScreenPointOverCell(const GridPosition& start,
                                                   const engine::Vector3& offset);
/// The centre of block `blockId`'s button; nothing while it is hidden or still coming back.
std::optional<engine::Vector2> ButtonCentre(int blockId);
/// Where a world point shows on the screen; nothing without a camera.
std::optional<engine::Vector2> ScreenPointOf(const engine::Vector3& world);

class Block;
/// Block `blockId` lying off the grid, out of its button (one left behind when another press
/// took the drag over), which a press on it picks up again; null when there is none.
Block* LooseBlock(int blockId);
