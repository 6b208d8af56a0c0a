#include "fuzz/FuzzWorld.h"

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/RawInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/GameContent.h"

#ifndef CELLMATES_FUZZ_ASSETS_DIR
#define CELLMATES_FUZZ_ASSETS_DIR "fuzz/assets"
#endif

namespace {

struct SharedPhysics {
    engine::PhysicsWorld world;
    engine::Vector3 gravity = world.gravity();
};

SharedPhysics& Physics() {
    static SharedPhysics* shared = new SharedPhysics();  // lives until the process ends
    return *shared;
}

// Nothing that belonged to the last world may still be in the physics world: stepping it
// touches every body's Transform, which the sanitizer catches if that Transform is gone.
void StepLeftovers() {
    Physics().world.FixedStep(engine::PhysicsWorld::kFixedStep);
}

RunningGameOptions WorldOptions() {
    RunningGameOptions options;
    options.sharedPhysics = &Physics().world;
    options.registerTypes = false;  // once for the process
    return options;
}

}  // namespace

FuzzWorld::FuzzWorld() {
    engine::Log::ClearCaptured();
    // Each input starts from a fresh launch's class-wide values, as a new game would, so that a
    // failure found depends on that input alone.
    game_ = std::make_unique<RunningGame>(WorldOptions());
    Physics().world.SetGravity(Physics().gravity);
}

FuzzWorld::~FuzzWorld() {
    game_.reset();
    StepLeftovers();
}

void FuzzWorld::Run(int frames) {
    // A finger presses in the middle of the screen, drags and lifts, so buttons, sliders and
    // whatever reacts to touches see input too.
    for (int i = 0; i < frames; ++i) {
        const engine::Vector2 at(360.0f + 40.0f * static_cast<float>(i), 640.0f);
        if (i == 0) {
            game_->input().FingerDown(0, at);
        } else if (i + 1 < frames) {
            game_->input().FingerMove(0, at);
        } else {
            game_->input().FingerUp(0, at);
        }
        game_->Frame();
    }
}

std::size_t FuzzWorld::ObjectCount() const {
    engine::Engine& e = game_->engine();
    return e.activeScene().objects().size() + e.persistentScene().objects().size();
}

void InitFuzzProcess() {
    RunningGame::RegisterTypes();
    RegisterGameContent();  // the sprites, models and sounds that scene data names
    const char* assets = std::getenv("CELLMATES_FUZZ_ASSETS");
    engine::Assets::SetRoot(assets && *assets ? assets : CELLMATES_FUZZ_ASSETS_DIR);
    // Captured quietly: a mutated input logs an error on nearly every run.
    engine::Log::StartCapture(true);
    engine::Screen::SetSize(720, 1280);
    Physics();
}
