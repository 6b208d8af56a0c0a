/*
 * Runs the registration functions of engine and game, one after another, on the shared registry.
 * RunningGame calls it during construction, before it makes its engine, unless its options turn
 * type registration off. A new group of types needs its own call here, placed after the groups its
 * fields refer to.
 */
#include "game/runtime/GameTypes.h"

#include "engine/assets/Registry.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "game/analytics/AnalyticsRegistration.h"
#include "game/blocks/BlockRegistration.h"
#include "game/blocks/GridRegistration.h"
#include "game/bot/ControlRole.h"
#include "game/camera/CameraRegistration.h"
#include "game/content/ContentRegistration.h"
#include "game/fx/FxRegistration.h"
#include "game/settings/SettingsAndSoundRegistration.h"
#include "game/state/StateRegistration.h"
#include "game/ui/ScreenRegistration.h"

void RegisterAllTypes() {
    engine::Registry& r = engine::Registry::Instance();
    // Engine types first: game fields refer to cameras, materials, images and the like.
    engine::RegisterTweenTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterInputTypes(r);  // after render: the screen-depth setting names a camera
    engine::RegisterAudioTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterUITypes(r);
    // The game's own tables start here, with the grid's stored value types ahead of the rest.
    RegisterGridModelTypes(r);
    RegisterGridTypes(r);
    RegisterBlockTypes(r);
    RegisterStateTypes(r);
    RegisterSettingsAndSoundTypes(r);
    RegisterAnalyticsTypes(r);
    RegisterCameraTypes(r);
    RegisterFxTypes(r);
    RegisterScreenTypes(r);
    RegisterControlRoleTypes(r);
    RegisterContentTypes(r);
}
