#pragma once
// Everything the game runs on, set up in dependency order and torn down in reverse: the log
// file, the store, then the running game (services, engine, systems; see RunningGame.h). The
// same runtime serves the window and headless runs; the window adds its device and renderer.
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "game/runtime/RunningGame.h"

namespace engine {
class DataFolderLock;
class RawInput;
class Store;
}  // namespace engine

class GameRuntime {
public:
    /// `windowed` picks the real clock (unless --fixed-dt) and keeps the audio device given.
    GameRuntime(const AppOptions& options, bool windowed,
                std::unique_ptr<engine::AudioDevice> audioDevice);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    /// False (with `error()`) when the start failed: no build list, unreadable assets.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    /// The exit status for a failed start: 3 when another game holds the data folder, else 1.
    int failureStatus() const { return folderInUse_ ? 3 : 1; }

    engine::Engine& engine();
    engine::RawInput& input();
    engine::Store& store() { return *store_; }
    /// Empty when progress is kept; else why it is not (the store is an in-memory stand-in).
    const std::string& storeProblem() const { return storeProblem_; }
    /// Asks for the first scene; it is built by the next frame.
    void OpenFirstScene();
    /// Destroys every object (their OnDisable/OnDestroy run, settings are written), then closes
    /// the store. Called once at a normal quit.
    void Shutdown();

private:
    /// False when another game holds the folder; the start then stops.
    bool OpenDataFolder();
    void OpenStore();
    void CheckRequiredTemplates();

    AppOptions options_;
    std::string error_;
    std::string dataPath_;
    std::string storeProblem_;
    std::unique_ptr<engine::DataFolderLock> folderLock_;
    bool folderInUse_ = false;
    std::unique_ptr<engine::Store> store_;
    std::unique_ptr<RunningGame> game_;
    bool shutDown_ = false;
};
