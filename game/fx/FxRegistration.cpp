#include "game/fx/FxRegistration.h"

#include <functional>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/render/AnimationCurve.h"
#include "game/fx/ExampleFXUIGenerator.h"
#include "game/fx/FXObject.h"
#include "game/fx/FXUIAnimation.h"

namespace {

using namespace Velmora::UI::FX;

template <class Variant>
engine::TypeBuilder<Variant> RegisterFlight(engine::Registry& r, const char* name) {
    auto builder = r.Component<Variant>(name);
    builder.Field("duration", &FXUIAnimation::duration)
        .Field("animationStartDelay", &FXUIAnimation::animationStartDelay);
    return builder;
}

// A generator makes its whole pool when it wakes, so a pool size in the millions (a typo)
// would stall the level for minutes and then run out of memory.
constexpr int kMaxPoolCount = 1000;

void ReadPoolCount(ExampleFXUIGenerator& generator, const engine::Json& value,
                   engine::LoadContext& ctx) {
    int count = 0;
    engine::Codec<int>::Read(value, count, ctx);
    if (count < 0 || count > kMaxPoolCount) {
        ctx.Fail("expected a pool size from 0 to " + std::to_string(kMaxPoolCount) + ", found " +
                 std::to_string(count));
    }
    generator.poolCount = count;
}

}  // namespace

void RegisterFxTypes(engine::Registry& r) {
    RegisterFlight<FXUIAnimationDistance>(r, "FXUIAnimationDistance")
        .Field("distanceLerp", &FXUIAnimationDistance::distanceLerp);
    RegisterFlight<FXUIAnimationOffset>(r, "FXUIAnimationOffset")
        .Field("offsetOverLifeTimeY", &FXUIAnimationOffset::offsetOverLifeTimeY)
        .Field("offsetOverLifeTimeX", &FXUIAnimationOffset::offsetOverLifeTimeX);
    RegisterFlight<FXUIAnimationDistanceAndOffset>(r, "FXUIAnimationDistanceAndOffset")
        .Field("offsetOverLifeTimeY", &FXUIAnimationDistanceAndOffset::offsetOverLifeTimeY)
        .Field("offsetOverLifeTimeX", &FXUIAnimationDistanceAndOffset::offsetOverLifeTimeX)
        .Field("distanceLerp", &FXUIAnimationDistanceAndOffset::distanceLerp);

    r.Component<FXObject>("FXObject");
    r.Component<FXUIObject>("FXUIObject")
        // Any of the three flight variants on the referenced object.
        .Field("m_animation", &FXUIObject::m_animation)
        .Field("randomOffsetOnStart", &FXUIObject::randomOffsetOnStart)
        .Field("offsetMin", &FXUIObject::offsetMin)
        .Field("offsetMax", &FXUIObject::offsetMax);

    r.Component<ExampleFXUIGenerator>("ExampleFXUIGenerator")
        .Field("prefab", &ExampleFXUIGenerator::prefab)
        .Field("poolCount", std::function(ReadPoolCount))
        .Field("autoExpand", &ExampleFXUIGenerator::autoExpand)
        .Field("transformTarget", &ExampleFXUIGenerator::transformTarget)
        .Field("packCountMin", &ExampleFXUIGenerator::packCountMin)
        .Field("packCountMax", &ExampleFXUIGenerator::packCountMax)
        .Field("timeBetweenParts", &ExampleFXUIGenerator::timeBetweenParts)
        .Field("startDelay", &ExampleFXUIGenerator::startDelay)
        .Field("manyFXs", &ExampleFXUIGenerator::manyFXs)
        .Field("tweenAnimation", &ExampleFXUIGenerator::tweenAnimation);
}
