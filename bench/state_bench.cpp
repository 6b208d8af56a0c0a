// The game side of saving and loading the player record: writing the stored text, the two
// store writes and reading it back. The store is in memory so that the figures show the game's
// own work; the durable file's fsyncs are measured by the store benchmark.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/StaticManager.h"

namespace {

class ManagerWithRecord {
public:
    ManagerWithRecord() {
        engine::Log::StartCapture();
        world.BeginBuild();
        engine::GameObject* object = world.CreateObject("StaticManager");
        manager = object->AddComponent<StaticManager>();
        manager->debugMode = true;
        manager->playerData.money = 125000;
        for (int track = 0; track < 4; ++track) {
            PlayerUpgradeData data;
            for (int level = 0; level < track * 3; ++level) {
                data.Upgrade();
            }
            manager->playerData.playerUpgradeData.push_back(data);
        }
        world.EndBuild({object});
    }
    ~ManagerWithRecord() {
        StaticManager::ResetStaticsForTests();
        engine::Log::StopCapture();
    }

    std::unique_ptr<engine::Store> store = engine::Store::OpenInMemory();
    engine::Store::Scope scope{*store};
    engine::Engine world;
    StaticManager* manager = nullptr;
};

void BM_SavePlayerData(benchmark::State& state) {
    ManagerWithRecord setup;
    for (auto _ : state) {
        StaticManager::SavePlayerData();
    }
}
BENCHMARK(BM_SavePlayerData)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerData(benchmark::State& state) {
    ManagerWithRecord setup;
    StaticManager::SavePlayerData();
    for (auto _ : state) {
        StaticManager::LoadPlayerData();
    }
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
