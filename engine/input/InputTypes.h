#pragma once
// Scene-data registration of the input module's settings.

namespace engine {

class Registry;

/// Call after RegisterRenderTypes: a ScreenDepth names a Camera.
void RegisterInputTypes(Registry& registry);

}  // namespace engine
