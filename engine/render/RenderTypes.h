#pragma once
// Scene-data registration of the render module's components, structs and data assets.

namespace engine {

class Registry;

void RegisterRenderTypes(Registry& registry);

}  // namespace engine
