#pragma once
// Field tables of the UI components for scene files and templates.
namespace engine {

class Registry;

void RegisterUITypes(Registry& registry);

}  // namespace engine
