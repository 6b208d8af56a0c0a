#include "fuzz/FuzzWorld.h"

#include <cstdlib>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/FingerInput.h"
#include "engine/input/Keyboard.h"
#include "engine/input/RawInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/store/Store.h"
#include "engine/ui/UISystem.h"
#include "game/analytics/LevelLengthTimer.h"
#include "game/analytics/ScenePersistentObject.h"
#include "game/analytics/TallyraManager.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/content/GameContent.h"
#include "game/content/GameTypes.h"
#include "game/grid/GridManager.h"
#include "game/state/StaticManager.h"
#include "game/ui/RandomUserGenerator.h"
#include "game/ui/Settings.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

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

// The game keeps some state class-wide (managers' instances, counters, the opponents list); each
// input starts from a fresh launch's values, as a new game would, so that a failure found
// depends on that input alone.
void ResetClassWideState() {
    GridManager::ResetStaticsForTests();
    BlockUI::ResetStaticsForTests();
    Block::ResetStaticsForTests();
    BlockButton::ResetStaticsForTests();
    SoundManager::ResetStaticsForTests();
    Settings::ResetStaticsForTests();
    StaticManager::ResetStaticsForTests();
    UIManager::ResetStaticsForTests();
    Velmora::Utils::RandomUserGenerator::ResetStaticsForTests();
    Velmora::Scripts::Tallyra::TallyraManager::ResetStaticsForTests();
    Velmora::Scripts::Tallyra::LevelLengthTimer::ResetStaticsForTests();
    Velmora::Scripts::Tallyra::ScenePersistentObject::ResetStaticsForTests();
    engine::FramePacing::Reset();
}

// Nothing that belonged to the last world may still be in the physics world: stepping it
// touches every body's Transform, which the sanitizer catches if that Transform is gone.
void StepLeftovers() {
    Physics().world.FixedStep(engine::PhysicsWorld::kFixedStep);
}

}  // namespace

struct FuzzWorld::Services {
    std::unique_ptr<engine::Store> store = engine::Store::OpenInMemory();
    engine::Store::Scope storeScope{*store};
    engine::RecordingHaptics haptics;
    engine::Haptics::Scope hapticsScope{haptics};
    engine::RecordingAnalytics analytics;
    engine::AnalyticsSdk::Scope analyticsScope{analytics};
};

struct FuzzWorld::Systems {
    explicit Systems(engine::Engine& engine) : engine_(engine) {
        // The game's order: raw events latched, keyboard, UI pointers, fingers, physics, audio.
        engine.AddSystem(&raw);
        engine.AddSystem(&keyboard);
        engine.AddSystem(&ui);
        engine.AddSystem(&fingers);
        engine.AddSystem(&Physics().world);
        audio.emplace(engine);  // silent; it joins the frame itself
    }
    ~Systems() {
        audio.reset();
        engine_.RemoveSystem(&Physics().world);
        engine_.RemoveSystem(&fingers);
        engine_.RemoveSystem(&ui);
        engine_.RemoveSystem(&keyboard);
        engine_.RemoveSystem(&raw);
    }
    engine::Engine& engine_;
    engine::RawInput raw;
    engine::Keyboard keyboard;
    engine::UISystem ui;
    engine::FingerInput fingers;
    std::optional<engine::AudioSystem> audio;
};

FuzzWorld::FuzzWorld()
    : services_(std::make_unique<Services>()),
      engine_(std::make_unique<engine::Engine>()),
      systems_(std::make_unique<Systems>(*engine_)) {
    engine::Random::InitState(12345);
    engine::Log::ClearCaptured();
    ResetClassWideState();
    Physics().world.SetGravity(Physics().gravity);
}

FuzzWorld::~FuzzWorld() {
    // The game's shutdown order: objects first, while every service still exists.
    engine_->DestroyEverything();
    systems_.reset();
    engine_.reset();
    services_.reset();
    StepLeftovers();
}

void FuzzWorld::Run(int frames) {
    // A finger presses in the middle of the screen, drags and lifts, so buttons, sliders and
    // whatever reacts to touches see input too.
    for (int i = 0; i < frames; ++i) {
        const engine::Vector2 at(360.0f + 40.0f * static_cast<float>(i), 640.0f);
        if (i == 0) {
            systems_->raw.FingerDown(0, at);
        } else if (i + 1 < frames) {
            systems_->raw.FingerMove(0, at);
        } else {
            systems_->raw.FingerUp(0, at);
        }
        engine_->Frame();
    }
}

std::size_t FuzzWorld::ObjectCount() const {
    return engine_->activeScene().objects().size() + engine_->persistentScene().objects().size();
}

void InitFuzzProcess() {
    RegisterAllTypes();
    RegisterGameContent();  // the sprites, models and sounds that scene data names
    const char* assets = std::getenv("CELLMATES_FUZZ_ASSETS");
    engine::Assets::SetRoot(assets && *assets ? assets : CELLMATES_FUZZ_ASSETS_DIR);
    // Captured quietly: a mutated input logs an error on nearly every run.
    engine::Log::StartCapture(true);
    engine::Screen::SetSize(720, 1280);
    Physics();
}
