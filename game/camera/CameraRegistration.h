#pragma once
// Field tables of the camera rig, the screen fitting and the colour schemes for scene data.
#include "engine/assets/Registry.h"
#include "game/camera/ColorScheme.h"

namespace engine {
/// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with whole channels 0..255.
template <>
struct Codec<Velmora::Level::Color32> {
    static void Read(const Json& j, Velmora::Level::Color32& out, LoadContext& ctx);
};
}  // namespace engine

void RegisterCameraTypes(engine::Registry& r);
