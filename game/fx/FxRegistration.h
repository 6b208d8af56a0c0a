#pragma once
// Field tables of the UI effects (particles, flights and generators) for scenes and templates.
namespace engine {
class Registry;
}

void RegisterFxTypes(engine::Registry& r);
