#pragma once
// The hand-made levels: each an exact-cover puzzle of a grid layout and a set of block shapes
// that tile it, placed the way a player drops them (no rotation). They are read from the level
// files under content/levels/ (carried in the binary, see ContentFiles.h), which the asset
// generator turns into the scenes; a tutorial hint names a block and where it goes. Blocks are
// listed largest first so the bar reads from big to small.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/Grid.h"

struct BlockDesign {
    /// Offsets from the block's origin cell, the origin (0, 0, 0) first. An offset's row counts
    /// away from the viewer (up on the screen), its column to the right.
    std::vector<GridPosition> cells;
    engine::Color color;
};

struct TutorialHint {
    /// The button (preset index) the tutorial highlights.
    int blockId = 0;
    /// The grid cell the hinted block's origin goes on, in a layout that can still be finished.
    GridPosition cell;
};

struct LevelDesign {
    /// Rows of text, row 0 first (farthest from the viewer): '#' a cell, '.' a hole.
    std::vector<std::string> layout;
    std::vector<BlockDesign> blocks;
    std::optional<TutorialHint> hint;

    Grid grid() const { return Grid::FromRows(layout); }
    /// The grid cells the hinted block covers when dropped on its hint cell; none without a hint.
    std::vector<GridPosition> HintCells() const;
};

/// The hand-made levels, by build index (the number in their file name).
const std::vector<LevelDesign>& LevelDesigns();

/// A level file as a designer writes it: {"layout": [rows], "blocks": [pictures], "hint":
/// {"block": b, "cell": [row, column]}} (the hint optional). `name` is the file's place under
/// content/, for the message of the engine::AssetError thrown when the text is not such a level.
LevelDesign ParseLevelFile(std::string_view name, std::string_view text);

/// A block shape from a small picture drawn as it looks on the screen, top line first: '#' a
/// cell, '.' nothing. The origin is the leftmost cell of the bottom line, so the picture's other
/// cells get offsets with rows counted upward. Throws std::invalid_argument when the bottom line
/// has no cell or a character is neither '#' nor '.'.
std::vector<GridPosition> ShapeFromPicture(const std::vector<std::string>& picture);
