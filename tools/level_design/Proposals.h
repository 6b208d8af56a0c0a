#pragma once
// What the level design tool proposes: grid layouts of a few families and block sets that tile
// them, drawn from a library of block shapes (every shape of two to five cells that fits a 3x3
// box, and the bar of four). A block set comes from a random tiling, so it always has at least
// one solution; the tool measures how many more.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/blocks/Grid.h"

namespace design {

using Picture = std::vector<std::string>;

enum class LayoutFamily { Rectangle, Notches, Holes, Symmetric, Irregular };

/// "rectangle", "notches", "holes", "symmetric", "irregular"; nullopt for another name.
std::optional<LayoutFamily> FamilyNamed(const std::string& name);
std::string FamilyName(LayoutFamily family);

/// A layout of `rows` x `columns` (row 0 the far edge, '#' a cell, '.' a hole) in the family:
/// notches bite the edges, holes sit inside, a symmetric one mirrors both across the middle
/// column, an irregular one loses border cells at random. Its cells are always connected and
/// every row and column keeps a cell.
Picture ProposeLayout(LayoutFamily family, int rows, int columns, std::mt19937& random);

/// The library of block shapes, as pictures.
const std::vector<Picture>& ShapeLibrary();

/// `blocks` distinct shapes from the library that tile the layout, largest first; nullopt when
/// no tiling was found within `steps` tries.
std::optional<std::vector<Picture>> ProposeBlocks(const Picture& layout, int blocks,
                                                  std::mt19937& random, int steps = 20000);

}  // namespace design
