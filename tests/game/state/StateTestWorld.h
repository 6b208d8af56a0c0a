#pragma once
// A headless world for the game-state tests: in-memory store, recording haptics and analytics,
// captured log, a build list of level scenes whose contents each test describes, and the
// class-wide state of the game reset around every test.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/store/Store.h"
#include "game/runtime/RunningGame.h"
#include "game/settings/Settings.h"
#include "game/state/StaticManager.h"

namespace state_test {

/// Resets every class-wide field on construction and again on destruction.
struct StaticsReset {
    StaticsReset() { ResetAll(); }
    ~StaticsReset() { ResetAll(); }
    static void ResetAll() { RunningGame::ResetClassWideState(); }
};

class StateWorld {
public:
    /// Fills the active scene with the objects of build index `index`.
    using SceneContent = std::function<void(int index)>;

    explicit StateWorld(int sceneCount = 10) : sceneCount_(sceneCount) {
        engine::Log::StartCapture();
        StartProgram();
    }
    ~StateWorld() {
        EndProgram();
        engine::Log::StopCapture();
    }

    /// Ends the running program (the store stays) and starts a new one with fresh statics.
    void StartProgram() {
        EndProgram();
        // The world's own store, haptics and analytics outlive each program.
        game_.emplace(RunningGameOptions{.systems = GameSystems::RawInputOnly(),
                                         .services = GameServices::None,
                                         .registerTypes = false});
        world = &game_->engine();
        std::vector<engine::BuildEntry> build;
        for (int i = 0; i < sceneCount_; ++i) {
            build.push_back({"Level_" + std::to_string(i), ""});
        }
        world->SetBuildList(build);
        world->SetSceneBuilder([this](const engine::BuildEntry& entry) {
            int index = engine::SceneManager::BuildIndexOf(entry.name);
            Build([&] {
                if (content) {
                    content(index);
                }
            });
            loadedScenes.push_back(index);
        });
    }

    /// Creates objects inside `make` the way the scene loader does: configured first, awoken
    /// together afterwards.
    void Build(const std::function<void()>& make) {
        world->BeginBuild();
        make();
        world->EndBuild(world->activeScene().RootObjects());
    }

    /// Opens the first scene as the program does, and runs its first frame.
    void Open(int buildIndex = 0) {
        world->RequestSceneLoad(buildIndex);
        world->Frame();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Frame();
        }
    }

    /// A manager object as a scene file configures it (call inside Build or a scene's content).
    static StaticManager* AddManager(const std::function<void(StaticManager&)>& configure = {}) {
        auto* manager =
            engine::Engine::Current().CreateObject("StaticManager")->AddComponent<StaticManager>();
        if (configure) {
            configure(*manager);
        }
        return manager;
    }

    engine::Store& store() { return *store_; }
    int activeBuildIndex() { return world->activeScene().buildIndex; }

    SceneContent content;
    std::vector<int> loadedScenes;
    engine::RecordingHaptics haptics;
    engine::RecordingAnalytics analytics;

private:
    StaticsReset reset_;
    std::unique_ptr<engine::Store> store_ = engine::Store::OpenInMemory();
    engine::Store::Scope storeScope_{*store_};
    engine::Haptics::Scope hapticsScope_{haptics};
    engine::AnalyticsSdk::Scope analyticsScope_{analytics};
    int sceneCount_;

    void EndProgram() {
        world = nullptr;
        game_.reset();
    }
    std::optional<RunningGame> game_;

public:
    engine::Engine* world = nullptr;
};

}  // namespace state_test
