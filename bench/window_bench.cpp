// Whole frames of the first level in a 720 x 1280 window: the game's frame, the renderer's
// scene and UI passes and the swap (at most two frames in flight). The frame-rate cap the game
// sets is lifted (no vsync, no target), so a figure is what the machine can draw; frames per
// second are shown as "fps". Run with SDL_VIDEODRIVER=offscreen where there is no display.
//   - play: the level waits for the player;
//   - dragging: a block follows a finger over the grid, markers redrawn;
//   - burst: from the start of the win sequence (blocks bursting, ragdolls, shards) to the win
//     window, replayed by the bot with the renderer taken out between the measured stretches;
//   - and the glyph atlas bake, the largest piece of a windowed start.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/LiveGame.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/bot/AutoPlayer.h"

namespace {

using bench::LiveGame;

// The window outlives the game's objects and leaves the engine before the engine goes.
class WindowedGame {
public:
    WindowedGame() : game_([this](engine::Engine& engine) { open_ = host_.Open(engine, {}); }) {}
    ~WindowedGame() { host_.Close(); }

    bool ok() const { return open_; }
    const std::string& error() const { return host_.error(); }
    LiveGame& game() { return game_; }
    void ShownFrame() {
        game_.Frame();
        host_.Present();
    }
    /// Frames without drawing, for the stretches between measurements.
    void Undrawn(bool undrawn) {
        if (undrawn) {
            game_.engine().RemoveSystem(host_.renderer());
        } else {
            game_.engine().AddSystem(host_.renderer());
        }
    }

private:
    engine::WindowedHost host_;
    bool open_ = false;
    LiveGame game_;
};

void Uncapped() {
    engine::FramePacing::SetVSync(false);
    engine::FramePacing::SetTargetFrameRate(0);
}

// The software renderer compiles its shader variants the first time it meets them.
constexpr int kWarmUpFrames = 120;

void ReportFps(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WindowedFrameInPlay(benchmark::State& state) {
    WindowedGame window;
    if (!window.ok() || !window.game().StartLevel()) {
        state.SkipWithError(window.ok() ? "the level did not start" : window.error().c_str());
        return;
    }
    Uncapped();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        window.ShownFrame();
    }
    for (auto _ : state) {
        window.ShownFrame();
    }
    ReportFps(state);
}
BENCHMARK(BM_WindowedFrameInPlay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_WindowedFrameWhileDragging(benchmark::State& state) {
    WindowedGame window;
    if (!window.ok() || !bench::PressFirstBlock(window.game())) {
        state.SkipWithError(window.ok() ? "no block to drag" : window.error().c_str());
        return;
    }
    Uncapped();
    bench::DragSweep sweep;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        window.game().input().FingerMove(0, sweep.Next());
        window.ShownFrame();
    }
    for (auto _ : state) {
        window.game().input().FingerMove(0, sweep.Next());
        window.ShownFrame();
    }
    ReportFps(state);
}
BENCHMARK(BM_WindowedFrameWhileDragging)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

bool Bursting() {
    CanvasGroupWindow* win = bench::WinWindow();
    return GridManager::Instance && GridManager::Instance->WinStarted() && win &&
           win->group()->alpha <= 0.0f;
}

// Plays the level with the bot until its win sequence starts; false if it never does.
bool PlayToTheBurst(LiveGame& game) {
    AutoPlayer bot(game.input(), 1);
    return game.FramesUntil([&bot] {
        if (Bursting()) {
            return true;
        }
        bot.BeforeFrame();
        return false;
    });
}

void BM_WindowedFrameInBurst(benchmark::State& state) {
    WindowedGame window;
    if (!window.ok()) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    LiveGame& game = window.game();
    long long bursts = 0;
    bool replay = true;
    for (auto _ : state) {
        if (replay) {
            state.PauseTiming();
            window.Undrawn(true);
            if (bursts > 0) {
                game.engine().RequestSceneLoad(0);  // the same level again
            }
            const bool reached = PlayToTheBurst(game);
            window.Undrawn(false);
            Uncapped();
            state.ResumeTiming();
            if (!reached) {
                state.SkipWithError("the bot did not reach the win sequence");
                return;
            }
            ++bursts;
        }
        window.ShownFrame();
        replay = !Bursting();
    }
    ReportFps(state);
    state.counters["bursts"] = static_cast<double>(bursts);
}
BENCHMARK(BM_WindowedFrameInBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The glyph atlas of both faces, baked as a windowed start bakes it (no GL needed).
void BM_GlyphAtlasBake(benchmark::State& state) {
    for (auto _ : state) {
        engine::GlyphAtlas atlas;
        benchmark::DoNotOptimize(atlas.Bake());
    }
}
BENCHMARK(BM_GlyphAtlasBake)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
