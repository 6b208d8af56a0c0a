// A steady frame of the engine core: 1,000 components with Update, then the same with a routine
// and a looping tween each and a pool of switched-off objects waiting for their Start. Heap
// allocations made inside Frame() are counted by replacing the global operator new, and shown
// as the "allocs_per_frame" counter: a steady frame should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override {
        engine::Vector3 p = transform().localPosition();
        p.x += engine::Time::deltaTime();
        transform().SetLocalPosition(p);
    }
};

engine::Routine Pulse(Spinner& self) {
    for (;;) {
        co_await engine::WaitForSeconds{0.05f};
        engine::Vector3 s = self.transform().localScale();
        self.transform().SetLocalScale(s * 1.0001f);
        co_await engine::NextFrame{};
    }
}

void Populate(engine::Engine& world, int count, bool routinesAndTweens) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = world.CreateObject("spinner");
        auto* spinner = object->AddComponent<Spinner>();
        if (routinesAndTweens) {
            spinner->StartRoutine(Pulse(*spinner));
            engine::TweenMoveAxis(object->transform(), engine::Axis::Y, 1.0f, 0.5f)
                ->SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    if (routinesAndTweens) {
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* pooled = world.CreateObject("pooled");
            pooled->SetActive(false);
            pooled->AddComponent<Spinner>();
        }
    }
}

void RunSteadyFrames(benchmark::State& state, bool routinesAndTweens) {
    engine::Engine world;
    Populate(world, static_cast<int>(state.range(0)), routinesAndTweens);
    for (int i = 0; i < 10; ++i) {
        world.Frame();  // past the first frame's Start pass and any first growth
    }
    long long allocations = 0;
    for (auto _ : state) {
        long long before = g_allocations.load(std::memory_order_relaxed);
        world.Frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["components"] = static_cast<double>(world.allComponents().size());
}

void BM_FrameOfUpdates(benchmark::State& state) {
    RunSteadyFrames(state, false);
}
void BM_FrameOfUpdatesRoutinesAndTweens(benchmark::State& state) {
    RunSteadyFrames(state, true);
}

BENCHMARK(BM_FrameOfUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfUpdatesRoutinesAndTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
