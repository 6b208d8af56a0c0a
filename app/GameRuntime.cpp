#include "app/GameRuntime.h"

#include <chrono>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/store/Store.h"
#include "game/state/StaticManager.h"
#include "game/ui/ScreenShape.h"

GameRuntime::GameRuntime(const AppOptions& options, bool windowed,
                         std::unique_ptr<engine::AudioDevice> audioDevice)
    : options_(options) {
    if (!OpenDataFolder()) {
        return;
    }
    OpenStore();
    engine::Screen::SetAspectRange(screen_shape::kNarrowestAspect, screen_shape::kWidestAspect);
    if (options_.window) {
        // A headless run lays out for this size; a window replaces it with its own once open.
        engine::Screen::SetSize(options_.window->first, options_.window->second);
    }
    if (options_.assetsDir) {
        engine::Assets::SetRoot(*options_.assetsDir);
    }
    RunningGameOptions game;
    game.fixedDeltaTime = options_.fixedDt ? *options_.fixedDt : windowed ? 0.0 : 1.0 / 120.0;
    game.seed = options_.seed;
    game.services = GameServices::Desktop;
    game.store = store_.get();
    if (!dataPath_.empty()) {
        game.analyticsQueue = engine::DataFolder{dataPath_, {}}.AnalyticsPath();
    }
    game.audioDevice = std::move(audioDevice);
    game.registerContent = true;
    // A new process starts with every class-wide field fresh already.
    game.freshClassWideState = false;
    game_ = std::make_unique<RunningGame>(std::move(game));

    try {
        engine::UseAssetScenes(game_->engine());
    } catch (const std::exception& e) {
        error_ = e.what();
        return;
    }
    if (game_->engine().buildList().empty()) {
        error_ = engine::Assets::BuildFile() + ": the build list names no scene";
        return;
    }
    CheckRequiredTemplates();
}

engine::Engine& GameRuntime::engine() {
    return game_->engine();
}
engine::RawInput& GameRuntime::input() {
    return game_->input();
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
    if (std::string why; !engine::Log::OpenFile(folder.LogPath().string(), why)) {
        engine::Log::Warning("The log file " + folder.LogPath().string() +
                             " cannot be opened: " + why);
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
}

void GameRuntime::OpenFirstScene() {
    int first = options_.debugLevel ? *options_.debugLevel : 0;
    if (options_.debugLevel) {
        StaticManager::debugLevelOverride = *options_.debugLevel;
    }
    game_->engine().RequestSceneLoad(first);
}

void GameRuntime::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    game_.reset();  // objects first, then systems, engine and services
    if (store_) {
        store_->Close();
    }
    engine::Log::OpenFile("");
    folderLock_.reset();
}
