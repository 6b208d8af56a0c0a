#pragma once
// Scene-data registration of the input module's settings. Defined in the header so that only
// the program that calls it links the asset loader.
#include "engine/assets/Registry.h"
#include "engine/input/ScreenDepth.h"

namespace engine {

/// Call after RegisterRenderTypes: a ScreenDepth names a Camera.
inline void RegisterInputTypes(Registry& registry) {
    registry.Enum<ScreenDepth::Kind>("ScreenDepthKind",
                                     {{"DepthPlane", ScreenDepth::Kind::DepthPlane},
                                      {"HeightPlane", ScreenDepth::Kind::HeightPlane}});
    registry.Struct<ScreenDepth>("ScreenDepth")
        .Field("Conversion", &ScreenDepth::Conversion)
        .Field("Camera", &ScreenDepth::Camera)
        .Field("Distance", &ScreenDepth::Distance);
}

}  // namespace engine
