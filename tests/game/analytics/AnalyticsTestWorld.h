#pragma once
// Headless world for the analytics tests: in-memory store that outlives program restarts,
// recording SDK, captured log, and the wrapper's class-wide state reset around each test.
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/store/Store.h"
#include "game/analytics/LevelLengthTimer.h"
#include "game/analytics/ScenePersistentObject.h"
#include "game/analytics/TallyraManager.h"
#include "game/runtime/RunningGame.h"

namespace analytics_test {

inline void ResetAnalyticsStatics() {
    RunningGame::ResetClassWideState();
}

class AnalyticsWorld {
public:
    AnalyticsWorld() {
        engine::Log::StartCapture();
        Relaunch();
    }
    ~AnalyticsWorld() {
        Quit();
        engine::Log::StopCapture();
    }

    /// Quits the app and launches it again: class-wide state starts over, the store stays.
    void Relaunch() {
        Quit();
        game_.emplace(RunningGameOptions{.systems = GameSystems::RawInputOnly(),
                                         .services = GameServices::None,
                                         .registerTypes = false});
        world = &game_->engine();
    }

    Velmora::Scripts::Tallyra::TallyraManager* AddManager() {
        return world->CreateObject("Analytics")
            ->AddComponent<Velmora::Scripts::Tallyra::TallyraManager>();
    }

    /// The last information line of the log.
    std::string LastInfo() const {
        const auto& lines = engine::Log::Captured();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->level == engine::LogLevel::Info) {
                return it->message;
            }
        }
        return "";
    }

    engine::Store& store() { return *store_; }

    engine::RecordingAnalytics sdk;

private:
    std::unique_ptr<engine::Store> store_ = engine::Store::OpenInMemory();
    engine::Store::Scope storeScope_{*store_};
    engine::AnalyticsSdk::Scope sdkScope_{sdk};

    void Quit() {
        world = nullptr;
        game_.reset();
    }
    std::optional<RunningGame> game_;

public:
    engine::Engine* world = nullptr;
};

}  // namespace analytics_test
