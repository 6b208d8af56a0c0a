#pragma once
// The game's models, built at start-up and registered by name for scene data:
// "glass_cell" (a block's glass body, one cell of 1 x 1 x 1 round the origin, edges rounded),
// "cell_tile" (a grid floor tile, 0.94 x 0.1 x 0.94 with its top face at y = 0),
// "shard" (a sliver of broken glass about 0.15 across),
// "building_0" .. "building_3" (background buildings standing on y = 0, window rows all round),
// "prop_car" (a toy car about 0.6 x 0.45 x 1.0 with its wheels on y = 0, facing +z),
// "coin" (a disc of diameter 1 and thickness 0.12 facing along z).
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

inline constexpr int kBuildingCount = 4;

void RegisterGameMeshes();

/// The names RegisterGameMeshes registers.
const std::vector<std::string>& GameMeshNames();
/// One of those models, built anew.
engine::Mesh MakeGameMesh(const std::string& name);
