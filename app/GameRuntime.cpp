#include "app/GameRuntime.h"

#include <chrono>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/FingerInput.h"
#include "engine/input/Keyboard.h"
#include "engine/input/RawInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/store/Store.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameContent.h"
#include "game/content/GameTypes.h"
#include "game/state/StaticManager.h"

struct GameRuntime::Scopes {
    std::optional<engine::Store::Scope> store;
    std::optional<engine::Haptics::Scope> haptics;
    std::optional<engine::AnalyticsSdk::Scope> analytics;
};

GameRuntime::GameRuntime(const AppOptions& options, bool windowed,
                         std::unique_ptr<engine::AudioDevice> audioDevice)
    : options_(options), scopes_(std::make_unique<Scopes>()) {
    if (!OpenDataFolder()) {
        return;
    }
    OpenStore();
    if (options_.seed) {
        engine::Random::InitState(*options_.seed);
    } else {
        engine::Random::Reseed();
    }
    haptics_ = std::make_unique<engine::DesktopHaptics>();
    scopes_->haptics.emplace(*haptics_);
    analytics_ = std::make_unique<engine::DesktopAnalytics>(
        dataPath_.empty() ? std::filesystem::path()
                          : engine::DataFolder{dataPath_, {}}.AnalyticsPath());
    scopes_->analytics.emplace(*analytics_);

    RegisterAllTypes();
    RegisterGameContent();
    if (options_.assetsDir) {
        engine::Assets::SetRoot(*options_.assetsDir);
    }

    engine::EngineOptions engineOptions;
    engineOptions.fixedDeltaTime = options_.fixedDt ? *options_.fixedDt
                                   : windowed       ? 0.0
                                                    : 1.0 / 120.0;
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    // Input systems in frame order: raw events latched, keyboard, UI pointers, fingers.
    rawInput_ = std::make_unique<engine::RawInput>();
    keyboard_ = std::make_unique<engine::Keyboard>();
    ui_ = std::make_unique<engine::UISystem>();
    fingers_ = std::make_unique<engine::FingerInput>();
    engine_->AddSystem(rawInput_.get());
    engine_->AddSystem(keyboard_.get());
    engine_->AddSystem(ui_.get());
    engine_->AddSystem(fingers_.get());
    physics_ = std::make_unique<engine::PhysicsWorld>();
    engine_->AddSystem(physics_.get());
    audio_ = std::make_unique<engine::AudioSystem>(*engine_, std::move(audioDevice));

    try {
        engine::UseAssetScenes(*engine_);
    } catch (const std::exception& e) {
        error_ = e.what();
        return;
    }
    if (engine_->buildList().empty()) {
        error_ = engine::Assets::BuildFile() + ": the build list names no scene";
        return;
    }
    CheckRequiredTemplates();
}

GameRuntime::~GameRuntime() {
    Shutdown();
}

void GameRuntime::CheckRequiredTemplates() {
    // Templates the game's code loads by path, not through a scene file: without them a level
    // would open with no block buttons, so the start fails instead.
    for (const char* path : {"UI/BlockButton"}) {
        try {
            if (!engine::Assets::FindTemplate(path)) {
                error_ = engine::Assets::ResourceFile(path) + ": the template '" + path +
                         "' that the block bar builds its buttons from is missing";
                return;
            }
        } catch (const std::exception& e) {
            error_ = e.what();
            return;
        }
    }
}

bool GameRuntime::OpenDataFolder() {
    engine::DataFolder folder = engine::DataFolder::Resolve(options_.dataDir);
    if (!folder.ok()) {
        engine::Log::Error("The data folder cannot be used: " + folder.error +
                           ". Progress will not be kept this session.");
        return true;
    }
    // Before the log file opens, so a second game leaves the first one's log alone.
    folderLock_ = std::make_unique<engine::DataFolderLock>(folder.path);
    if (folderLock_->inUse()) {
        folderInUse_ = true;
        error_ = folderLock_->error();
        return false;
    }
    if (!folderLock_->held()) {
        // A file system without locks should not cost the player the game.
        engine::Log::Warning(folderLock_->error() +
                             "; another game on this folder would not "
                             "be noticed");
    }
    dataPath_ = folder.path.string();
    if (!engine::Log::OpenFile(folder.LogPath().string())) {
        engine::Log::Warning("The log file " + folder.LogPath().string() + " cannot be opened");
    }
    return true;
}

void GameRuntime::OpenStore() {
    if (dataPath_.empty()) {
        store_ = engine::Store::OpenInMemory();
        storeProblem_ = "There is no data folder. Progress will not be kept this session.";
    } else {
        engine::StoreWithFallback opened =
            engine::Store::OpenOrFallback(engine::DataFolder{dataPath_, {}}.StorePath().string());
        store_ = std::move(opened.store);
        storeProblem_ = opened.message;
    }
    scopes_->store.emplace(*store_);
}

void GameRuntime::OpenFirstScene() {
    int first = options_.debugLevel ? *options_.debugLevel : 0;
    if (options_.debugLevel) {
        StaticManager::debugLevelOverride = *options_.debugLevel;
    }
    engine_->RequestSceneLoad(first);
}

void GameRuntime::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    if (engine_) {
        engine_->DestroyEverything();
    }
    audio_.reset();
    if (physics_) {
        engine_->RemoveSystem(physics_.get());
    }
    physics_.reset();
    fingers_.reset();
    ui_.reset();
    keyboard_.reset();
    rawInput_.reset();
    engine_.reset();
    scopes_.reset();
    analytics_.reset();
    haptics_.reset();
    if (store_) {
        store_->Close();
    }
    engine::Log::OpenFile("");
    folderLock_.reset();
}
