#pragma once
// The cell size of a grid or a block as scene data gives it.
#include "engine/assets/FieldTable.h"
#include "engine/core/Math.h"

/// Reads a cell size, which must be finite and above zero on every axis: a cell of no size
/// would put every cell on one point and divide by zero where fingers are mapped to cells.
void ReadCellSize(const engine::Json& value, engine::Vector3& size, engine::LoadContext& ctx);
