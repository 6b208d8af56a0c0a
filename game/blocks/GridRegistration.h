#pragma once
// Field tables of the grid's stored value types and of the grid manager, for scenes and block
// templates.
#include <functional>

#include "engine/assets/Registry.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
}

/// Reads a cell size, which must be finite and above zero on every axis: a cell of no size
/// would put every cell on one point and divide by zero where fingers are mapped to cells.
void ReadCellSize(const engine::Json& value, engine::Vector3& size, engine::LoadContext& ctx);

/// A field reader for a component's cell size.
template <class T>
auto CellSizeField(engine::Vector3 T::*member) {
    return std::function([member](T& owner, const engine::Json& value, engine::LoadContext& ctx) {
        ReadCellSize(value, owner.*member, ctx);
    });
}

/// The value types alone: positions, layouts and cells.
void RegisterGridModelTypes(engine::Registry& r);
/// Everything of the grid module, the value types included.
void RegisterGridTypes(engine::Registry& r);
