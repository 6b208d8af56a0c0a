#pragma once
// Field tables of the grid's stored value types, for scenes and block templates.
namespace engine {
class Registry;
}

void RegisterGridModelTypes(engine::Registry& r);
