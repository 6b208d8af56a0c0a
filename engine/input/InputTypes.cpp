/*
 * Makes ScreenDepth loadable from scene data, registering the names of its conversion kinds first
 * and then the struct whose Conversion field uses them.
 */
#include "engine/input/InputTypes.h"

#include "engine/assets/Registry.h"
#include "engine/input/ScreenDepth.h"

namespace engine {

void RegisterInputTypes(Registry& registry) {
    registry.Enum<ScreenDepth::Kind>("ScreenDepthKind",
                                     {{"DepthPlane", ScreenDepth::Kind::DepthPlane},
                                      {"HeightPlane", ScreenDepth::Kind::HeightPlane}});
    registry.Struct<ScreenDepth>("ScreenDepth");
}

}  // namespace engine
