/*
 * Starts a game in a fixed order and takes it down in nearly the reverse one. The constructor
 * installs the services, resets class-wide state, seeds the random source, registers types and
 * content, then makes the engine and adds the systems. Systems are handed to the engine as plain
 * pointers while RunningGame owns them, apart from a shared physics world, so the destructor must
 * take them out of the engine before freeing them.
 */
#include "game/runtime/RunningGame.h"

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/input/FingerInput.h"
#include "engine/input/Keyboard.h"
#include "engine/input/RawInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopHaptics.h"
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
#include "game/blocks/GridManager.h"
#include "game/blocks/UndoStack.h"
#include "game/camera/MovingCamera.h"
#include "game/content/GameContent.h"
#include "game/runtime/GameTypes.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/Settings.h"
#include "game/settings/SoundManager.h"
#include "game/state/StaticManager.h"
#include "game/ui/LevelHint.h"
#include "game/ui/RandomUserGenerator.h"
#include "game/ui/UIManager.h"

// Members are destroyed last to first, so the scopes end before the haptics and analytics they
// were opened on. The store lives outside this struct and has to outlast it.
struct RunningGame::Services {
    std::unique_ptr<engine::Haptics> haptics;
    std::unique_ptr<engine::AnalyticsSdk> analytics;
    std::optional<engine::Store::Scope> storeScope;
    std::optional<engine::Haptics::Scope> hapticsScope;
    std::optional<engine::AnalyticsSdk::Scope> analyticsScope;
};

RunningGame::RunningGame(RunningGameOptions options)
    : freshClassWideState_(options.freshClassWideState), services_(std::make_unique<Services>()) {
    // Comes first so that everything after it, from the reset to the systems, runs with the
    // services already current.
    MakeServices(options);
    if (freshClassWideState_) {
        ResetClassWideState();
    }
    // A given seed makes the random sequence repeat from run to run; the default options carry
    // one.
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    } else {
        engine::Random::Reseed();
    }
    if (options.registerTypes) {
        RegisterTypes();
    }
    if (options.registerContent) {
        RegisterGameContent();
    }
    engine::EngineOptions engineOptions;
    engineOptions.fixedDeltaTime = options.fixedDeltaTime;
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    AddSystemsInFrameOrder(options);
}

// Objects are destroyed first, because their last callbacks may still use systems and services.
RunningGame::~RunningGame() {
    DestroyEverything();
    // Audio was built on the engine and joined the frame itself, so it goes while the engine still
    // exists and is not in the list below.
    audio_.reset();
    // Reverse frame order; entries for systems the options left out are null and skipped. A shared
    // physics world is only detached here: ownPhysics_ is empty then, so the world lives on for
    // its owner.
    for (engine::EngineSystem* system : {static_cast<engine::EngineSystem*>(physics_),
                                         static_cast<engine::EngineSystem*>(fingers_.get()),
                                         static_cast<engine::EngineSystem*>(ui_.get()),
                                         static_cast<engine::EngineSystem*>(keyboard_.get()),
                                         static_cast<engine::EngineSystem*>(raw_.get())}) {
        if (system) {
            engine_->RemoveSystem(system);
        }
    }
    ownPhysics_.reset();
    fingers_.reset();
    ui_.reset();
    keyboard_.reset();
    raw_.reset();
    engine_.reset();
    // Runs once objects and engine are gone, but before the services go, so the next game does not
    // inherit this one's values.
    if (freshClassWideState_) {
        ResetClassWideState();
    }
    // Ends the store scope while the store it refers to still exists, so ownStore_ must be
    // released after it.
    services_.reset();
    ownStore_.reset();
}

void RunningGame::DestroyEverything() {
    if (engine_) {
        engine_->DestroyEverything();
    }
}

void RunningGame::MakeServices(RunningGameOptions& options) {
    switch (options.services) {
        // None returns before the store fallback below, leaving store() null and no scope
        // installed.
        case GameServices::None:
            return;
        case GameServices::Recording: {
            auto haptics = std::make_unique<engine::RecordingHaptics>();
            auto analytics = std::make_unique<engine::RecordingAnalytics>();
            // Plain pointers keep the recording types reachable after ownership moves into
            // Services as the base types; they are valid until services_ is reset.
            recordingHaptics_ = haptics.get();
            recordingAnalytics_ = analytics.get();
            services_->haptics = std::move(haptics);
            services_->analytics = std::move(analytics);
            break;
        }
        case GameServices::Desktop:
            store_ = options.store;
            services_->haptics = std::make_unique<engine::DesktopHaptics>();
            services_->analytics =
                std::make_unique<engine::DesktopAnalytics>(options.analyticsQueue);
            break;
    }
    // Reached with no store in two cases: Recording, which ignores options.store, and Desktop when
    // none was given.
    if (!store_) {
        ownStore_ = engine::Store::OpenInMemory();
        store_ = ownStore_.get();
    }
    // The scopes come last, since each needs its store, haptics or analytics object to exist.
    services_->storeScope.emplace(*store_);
    services_->hapticsScope.emplace(*services_->haptics);
    services_->analyticsScope.emplace(*services_->analytics);
}

// The order of the AddSystem calls is the frame order, so moving a block changes which system sees
// a press first. Leaving a system out does not disturb the order of the others.
void RunningGame::AddSystemsInFrameOrder(RunningGameOptions& options) {
    // Raw events are latched first, for every reader of the frame.
    raw_ = std::make_unique<engine::RawInput>();
    engine_->AddSystem(raw_.get());
    if (options.systems.keyboard) {
        keyboard_ = std::make_unique<engine::Keyboard>();
        engine_->AddSystem(keyboard_.get());
    }
    // UI pointers before fingers: a control takes its press before a finger can.
    if (options.systems.ui) {
        ui_ = std::make_unique<engine::UISystem>();
        engine_->AddSystem(ui_.get());
    }
    if (options.systems.fingers) {
        fingers_ = std::make_unique<engine::FingerInput>();
        engine_->AddSystem(fingers_.get());
    }
    if (options.systems.physics) {
        // physics_ is the pointer in use either way; ownPhysics_ is filled only when this game has
        // to free the world.
        if (options.sharedPhysics) {
            physics_ = options.sharedPhysics;
        } else {
            ownPhysics_ = std::make_unique<engine::PhysicsWorld>();
            physics_ = ownPhysics_.get();
        }
        engine_->AddSystem(physics_);
    }
    // The device is moved out of the options, so they cannot be used to start a second game with
    // it.
    if (options.systems.audio) {
        // It joins the frame itself, last.
        audio_ = std::make_unique<engine::AudioSystem>(*engine_, std::move(options.audioDevice));
    }
}

// Static, so it can run without a game. A class that gains class-wide state needs a line here, or
// its values carry over from one game to the next in the same process.
void RunningGame::ResetClassWideState() {
    GridManager::ResetStaticsForTests();
    BlockUI::ResetStaticsForTests();
    UndoStack::ResetStaticsForTests();
    LevelHint::ResetStaticsForTests();
    ComfortSettings::ResetStaticsForTests();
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
    MovingCamera::Instance.Reset();
    engine::FramePacing::Reset();
}

void RunningGame::RegisterTypes() {
    RegisterAllTypes();
}
