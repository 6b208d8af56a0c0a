#pragma once
// Field tables of the grid's stored value types and of the grid manager, for scenes and block
// templates.

namespace engine {
class Registry;
}

/// The value types alone: positions, layouts and cells.
void RegisterGridModelTypes(engine::Registry& r);
/// Everything of the grid module, the value types included.
void RegisterGridTypes(engine::Registry& r);
