// Costs of the durable store: one committed write, a save of the player record beside the level
// counter, and a read. The file lives in the temp folder, so the figures include its fsyncs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

// ~300 bytes, the size of a player record with a few upgrade tracks.
const std::string kPlayerRecord =
    R"({"money":125000,"upgrades":[{"name":"Speed","level":3,"price":133,"stepUpgrade":23},)"
    R"({"name":"Income","level":7,"price":410,"stepUpgrade":40},)"
    R"({"name":"Stars","level":2,"price":121,"stepUpgrade":11},)"
    R"({"name":"Magnet","level":5,"price":260,"stepUpgrade":30}],"tracks":4,"version":1,)"
    R"("extra":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})";

class StoreFile {
public:
    StoreFile() {
        std::string pattern = (fs::temp_directory_path() / "cellmates-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        store = engine::Store::Open((folder_ / "store.db").string()).store;
    }
    ~StoreFile() {
        store.reset();
        fs::remove_all(folder_);
    }

    std::unique_ptr<engine::Store> store;

private:
    fs::path folder_;
};

void BM_StoreSingleKeyWrite(benchmark::State& state) {
    StoreFile file;
    if (!file.store) {
        state.SkipWithError("store did not open");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.store->SetInt("LevelID", ++value));
    }
}
BENCHMARK(BM_StoreSingleKeyWrite)->Unit(benchmark::kMicrosecond);

void BM_StoreSavePlayerRecord(benchmark::State& state) {
    StoreFile file;
    if (!file.store) {
        state.SkipWithError("store did not open");
        return;
    }
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.store->SetString("PlayerData", kPlayerRecord));
        benchmark::DoNotOptimize(file.store->SetInt("LevelID", ++level));
    }
}
BENCHMARK(BM_StoreSavePlayerRecord)->Unit(benchmark::kMicrosecond);

void BM_StoreReadPlayerRecord(benchmark::State& state) {
    StoreFile file;
    if (!file.store) {
        state.SkipWithError("store did not open");
        return;
    }
    file.store->SetString("PlayerData", kPlayerRecord);
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.store->GetString("PlayerData"));
    }
}
BENCHMARK(BM_StoreReadPlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
