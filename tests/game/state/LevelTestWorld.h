#pragma once
// The headless test world with the game's state, UI and physics types registered, the physics
// system, the game's own asset folder, recording services, and every class-wide field reset
// around each test.
#include "engine/assets/Registry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/store/Store.h"
#include "engine/ui/UIRegistration.h"
#include "game/state/StateRegistration.h"
#include "support/TestWorld.h"
#include "tests/game/state/StateTestWorld.h"

namespace state_test {

inline TestWorldOptions GameAssets() {
    TestWorldOptions options;
    options.assetRoot = CELLMATES_ASSETS_DIR;
    options.systems = {.keyboard = false, .ui = false, .fingers = false, .audio = false};
    options.services = GameServices::Recording;
    options.freshClassWideState = true;
    return options;
}

class LevelWorld {
public:
    LevelWorld() {
        engine::RegisterUITypes(engine::Registry::Instance());
        engine::RegisterPhysicsTypes(engine::Registry::Instance());
        RegisterStateTypes(engine::Registry::Instance());
    }

    TestWorld& operator*() { return world; }
    TestWorld* operator->() { return &world; }
    engine::Store& store() { return *world.game().store(); }

    TestWorld world{GameAssets()};
};

}  // namespace state_test
