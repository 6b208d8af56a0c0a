#pragma once
// Field tables of the blocks module (block, markers, character, presets, bar, touch input) for
// scenes, templates and data assets.
namespace engine {
class Registry;
}

/// Call after the engine's render, input and UI types and the grid types.
void RegisterBlockTypes(engine::Registry& r);
