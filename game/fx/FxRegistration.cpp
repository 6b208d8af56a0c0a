/*
 * Enters six UI effect components in the given registry, each under its class name without the
 * namespace; RegisterAllTypes calls it after the engine types are in.
 */
#include "game/fx/FxRegistration.h"

#include <string>

#include "engine/assets/Registry.h"
#include "engine/render/AnimationCurve.h"
#include "game/fx/ExampleFXUIGenerator.h"
#include "game/fx/FXObject.h"
#include "game/fx/FXUIAnimation.h"

void RegisterFxTypes(engine::Registry& r) {
    using namespace Velmora::UI::FX;
    r.Component<FXUIAnimationDistance>("FXUIAnimationDistance");
    r.Component<FXUIAnimationOffset>("FXUIAnimationOffset");
    r.Component<FXUIAnimationDistanceAndOffset>("FXUIAnimationDistanceAndOffset");
    r.Component<FXObject>("FXObject");
    r.Component<FXUIObject>("FXUIObject");
    r.Component<ExampleFXUIGenerator>("ExampleFXUIGenerator");
}
