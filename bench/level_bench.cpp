// Frames of the real first level, loaded from the game's asset folder and run as the headless
// game runs it (every input system, physics, the silent audio device, the in-memory store):
//   - play: the level waits for the player's first drag;
//   - dragging: a finger holds a block from the bar and sweeps it over the grid, so the block
//     follows and its cell markers are redrawn every frame;
//   - win window: from the window's opening through its count-up until the claim button is in,
//     replayed by hiding and showing the window again.
// Heap allocations made inside a frame are counted by replacing the global operator new and
// shown as "allocs_per_frame": a steady frame of these should make none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/CountingAllocator.h"
#include "bench/LiveGame.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/blocks/Block.h"
#include "game/bot/AutoPlayer.h"
#include "game/ui/WinScreen.h"

namespace {

using bench::LiveGame;

/// Runs one measured frame per iteration and counts what it allocates.
class FrameMeter {
public:
    /// The allocations the frame made.
    long long Frame(LiveGame& game) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        game.Frame();
        const long long made = g_allocations.load(std::memory_order_relaxed) - before;
        allocations_ += made;
        allocatingFrames_ += made > 0 ? 1 : 0;
        ++frames_;
        return made;
    }
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_frame"] = PerFrame(allocations_, frames_);
        // Frames that allocated at all: a one-off (a timer's tween) shows here, not as a rate.
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames_);
    }
    static double PerFrame(long long allocations, long long frames) {
        return static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    }

private:
    long long allocations_ = 0;
    long long allocatingFrames_ = 0;
    long long frames_ = 0;
};

void BM_FrameInPlay(benchmark::State& state) {
    LiveGame game;
    if (!game.StartLevel()) {
        state.SkipWithError("the level did not start");
        return;
    }
    FrameMeter meter;
    for (auto _ : state) {
        meter.Frame(game);
    }
    meter.Report(state);
}
BENCHMARK(BM_FrameInPlay)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileDragging(benchmark::State& state) {
    LiveGame game;
    if (!bench::PressFirstBlock(game)) {
        state.SkipWithError("the level has no block button to drag from");
        return;
    }
    bench::DragSweep sweep;
    FrameMeter meter;
    for (auto _ : state) {
        game.input().FingerMove(0, sweep.Next());
        meter.Frame(game);
    }
    meter.Report(state);
    int shown = 0;
    for (engine::Component* c : engine::Engine::Current().allComponents()) {
        if (auto* block = dynamic_cast<Block*>(c); block && !block->Placed()) {
            shown = static_cast<int>(block->HighlightBlocks().size());
        }
    }
    state.counters["markers"] = shown;
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileWinWindowCountsUp(benchmark::State& state) {
    LiveGame game;
    // The bot plays the level through the real finger path up to the win window.
    AutoPlayer bot(game.input(), 1);
    const bool won = game.FramesUntil([&bot] {
        if (bench::ClaimShown()) {
            return true;
        }
        bot.BeforeFrame();
        return false;
    });
    CanvasGroupWindow* window = bench::WinWindow();
    if (!won || !window) {
        state.SkipWithError("the bot did not reach the win window");
        return;
    }
    auto* win = dynamic_cast<Velmora::UI::WinScreen*>(window);
    const engine::Text* label = win ? win->_reward.rewardLabel.get() : nullptr;
    if (!label) {
        state.SkipWithError("the win window has no reward label");
        return;
    }
    FrameMeter meter;
    long long showings = 0, countUpFrames = 0, countUpAllocations = 0;
    bool replay = true;
    std::string shown;
    for (auto _ : state) {
        if (replay) {
            state.PauseTiming();
            window->HideWindow();
            game.FramesUntil([window] { return window->group()->alpha <= 0.0f; }, 600);
            window->ShowWindow();
            ++showings;
            replay = false;
            state.ResumeTiming();
        }
        shown = label->text;
        const long long made = meter.Frame(game);
        // A frame of the count-up proper: the number on the label moved on.
        if (label->text != shown && shown != "0" && !shown.empty()) {
            ++countUpFrames;
            countUpAllocations += made;
        }
        replay = bench::ClaimShown();
    }
    meter.Report(state);
    state.counters["showings"] = static_cast<double>(showings);
    state.counters["countup_frames"] = static_cast<double>(countUpFrames);
    state.counters["allocs_per_countup_frame"] =
        FrameMeter::PerFrame(countUpAllocations, countUpFrames);
}
BENCHMARK(BM_FrameWhileWinWindowCountsUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
