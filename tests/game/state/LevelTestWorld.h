#pragma once
// The headless test world with the game's state, UI and physics types registered, a physics
// world, the game's own asset folder, an in-memory store, and the state manager's class-wide
// fields reset around each test.
#include <memory>

#include "engine/assets/Registry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Store.h"
#include "engine/ui/UIRegistration.h"
#include "game/state/StateRegistration.h"
#include "support/TestWorld.h"
#include "tests/game/state/StateTestWorld.h"

namespace state_test {

inline TestWorldOptions GameAssets() {
    TestWorldOptions options;
    options.assetRoot = CELLMATES_ASSETS_DIR;
    return options;
}

class LevelWorld {
public:
    LevelWorld() {
        engine::RegisterUITypes(engine::Registry::Instance());
        engine::RegisterPhysicsTypes(engine::Registry::Instance());
        RegisterStateTypes(engine::Registry::Instance());
        world.Add<engine::PhysicsWorld>();
    }

    TestWorld& operator*() { return world; }
    TestWorld* operator->() { return &world; }
    engine::Store& store() { return *store_; }

private:
    StaticsReset reset_;
    std::unique_ptr<engine::Store> store_ = engine::Store::OpenInMemory();
    engine::Store::Scope storeScope_{*store_};

public:
    TestWorld world{GameAssets()};
};

}  // namespace state_test
