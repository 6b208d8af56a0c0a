#pragma once
// Level designs back into the pictures a designer draws: a block's picture, a whole level file,
// and a key that is the same for a level and its mirror images, so the design tool and the
// tests can tell two levels apart the way a player would.
#include <optional>
#include <string>
#include <vector>

#include "game/content/LevelDesigns.h"

/// The picture ShapeFromPicture reads back into these cells (as a set): the cells' bounding
/// box, its top line first, '#' a cell and '.' none.
std::vector<std::string> PictureOfShape(const std::vector<GridPosition>& cells);

/// A level file in the layout the shipped ones use: one grid row a line, each block drawn over
/// as many lines as it is tall.
std::string LevelFileText(const std::string& about, const std::vector<std::string>& layout,
                          const std::vector<std::vector<std::string>>& pictures,
                          const std::optional<TutorialHint>& hint = std::nullopt);

/// The same text for two levels exactly when one is the other mirrored left to right, top to
/// bottom, or both (its blocks mirrored with it), whatever the order of the blocks.
std::string MirrorFreeKey(const std::vector<std::string>& layout,
                          const std::vector<std::vector<GridPosition>>& blocks);
