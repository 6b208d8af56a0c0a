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

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/FingerInput.h"
#include "engine/input/Keyboard.h"
#include "engine/input/RawInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/ControlRole.h"
#include "game/content/GameContent.h"
#include "game/content/GameTypes.h"
#include "game/grid/GridManager.h"
#include "game/state/StaticManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinScreen.h"

#include "bench/CountingAllocator.h"

namespace {

using engine::Vector2;

// The headless game, set up in the order the application sets it up.
class LiveGame {
public:
    LiveGame() {
        // The game's information lines are still made (that is part of a frame's cost), only
        // not shown.
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::Random::InitState(1234);
        RegisterAllTypes();
        RegisterGameContent();
        engine_.AddSystem(&raw_);
        engine_.AddSystem(&keyboard_);
        engine_.AddSystem(&ui_);
        engine_.AddSystem(&fingers_);
        engine_.AddSystem(&physics_);
        engine::UseAssetScenes(engine_);
        engine_.RequestSceneLoad(0);
        Frame();
    }
    ~LiveGame() {
        engine_.DestroyEverything();
        engine_.RemoveSystem(&physics_);
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    engine::RawInput& input() { return raw_; }

    void Frame() { engine_.Frame(); }
    /// Runs frames until `done()` holds (at most `limit`); false if it never did.
    template <class Predicate>
    bool FramesUntil(Predicate done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    /// Presses and releases a control by its role, as a finger would.
    bool Tap(const char* role) {
        ControlRole* control = ControlRole::Find(role);
        if (!control || !control->Pressable()) {
            return false;
        }
        const Vector2 at = control->ScreenCentre();
        raw_.FingerDown(0, at);
        Frame();
        raw_.FingerUp(0, at);
        Frame();
        return true;
    }
    bool Playing() const {
        return StaticManager::instance && StaticManager::instance->gameStatus == GameStatus::Ride;
    }
    bool StartLevel() {
        if (!FramesUntil([] { return ControlRole::Find("start") != nullptr; }, 600)) {
            return false;
        }
        if (!Playing() && !FramesUntil([] {
                ControlRole* start = ControlRole::Find("start");
                return start && start->Pressable();
            })) {
            return false;
        }
        if (!Playing()) {
            Tap("start");
        }
        if (!FramesUntil([this] { return Playing(); }, 600)) {
            return false;
        }
        // Past the windows' fades and the bar's buttons popping in.
        for (int i = 0; i < 240; ++i) {
            Frame();
        }
        return Playing();
    }

private:
    std::unique_ptr<engine::Store> store_ = engine::Store::OpenInMemory();
    engine::Store::Scope storeScope_{*store_};
    engine::DesktopHaptics haptics_;
    engine::Haptics::Scope hapticsScope_{haptics_};
    engine::DesktopAnalytics analytics_{std::filesystem::path()};
    engine::AnalyticsSdk::Scope analyticsScope_{analytics_};
    engine::Engine engine_{engine::EngineOptions{1.0 / 120.0}};
    engine::RawInput raw_;
    engine::Keyboard keyboard_;
    engine::UISystem ui_;
    engine::FingerInput fingers_;
    engine::PhysicsWorld physics_;
    engine::AudioSystem audio_{engine_};
};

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

Vector2 ScreenOfCell(const GridPosition& position) {
    const engine::Vector3 centre = GridManager::Instance->GetCellPositionByGridPosition(position);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(centre);
    return {screen.x, screen.y};
}

void BM_FrameWhileDragging(benchmark::State& state) {
    LiveGame game;
    BlockButton* button = nullptr;
    if (game.StartLevel()) {
        game.FramesUntil([&button] {
            button = BlockUI::Instance ? BlockUI::Instance->GetButtonById(0) : nullptr;
            return button && button->transform().localScale().x > 0.99f;
        });
    }
    if (!button || !GridManager::Instance || GridManager::Instance->GridCells().empty()) {
        state.SkipWithError("the level has no block button to drag from");
        return;
    }
    const Vector2 from =
        button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    game.input().FingerDown(0, from);
    for (int i = 0; i < 30; ++i) {
        game.Frame();  // the block is made, scales in and starts following
    }
    // Back and forth along the grid's cells, a few pixels a frame.
    const std::vector<Cell>& cells = GridManager::Instance->GridCells();
    const Vector2 a = ScreenOfCell(cells.front().GridPosition());
    const Vector2 b = ScreenOfCell(cells.back().GridPosition());
    constexpr int kSweepFrames = 240;
    FrameMeter meter;
    int frame = 0;
    for (auto _ : state) {
        const int step = frame++ % (2 * kSweepFrames);
        const float t = static_cast<float>(step < kSweepFrames ? step : 2 * kSweepFrames - step) /
                        static_cast<float>(kSweepFrames);
        game.input().FingerMove(0, a + (b - a) * t);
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

bool ClaimShown() {
    ControlRole* claim = ControlRole::Find("claim");
    return claim && claim->Pressable();
}

CanvasGroupWindow* WinWindow() {
    return UIManager::instance ? UIManager::instance->winScreen.get() : nullptr;
}

void BM_FrameWhileWinWindowCountsUp(benchmark::State& state) {
    LiveGame game;
    // The bot plays the level through the real finger path up to the win window.
    AutoPlayer bot(game.input(), 1);
    const bool won = game.FramesUntil([&bot] {
        if (ClaimShown()) {
            return true;
        }
        bot.BeforeFrame();
        return false;
    });
    CanvasGroupWindow* window = WinWindow();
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
        replay = ClaimShown();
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
