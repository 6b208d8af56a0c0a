#include "game/fx/FxRegistration.h"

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
        .Field("poolCount", &ExampleFXUIGenerator::poolCount)
        .Field("autoExpand", &ExampleFXUIGenerator::autoExpand)
        .Field("transformTarget", &ExampleFXUIGenerator::transformTarget)
        .Field("packCountMin", &ExampleFXUIGenerator::packCountMin)
        .Field("packCountMax", &ExampleFXUIGenerator::packCountMax)
        .Field("timeBetweenParts", &ExampleFXUIGenerator::timeBetweenParts)
        .Field("startDelay", &ExampleFXUIGenerator::startDelay)
        .Field("manyFXs", &ExampleFXUIGenerator::manyFXs)
        .Field("tweenAnimation", &ExampleFXUIGenerator::tweenAnimation);
}
