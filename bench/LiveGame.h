#pragma once
// The real game for benchmarks: the level scenes from the asset folder, run as the headless
// application runs them (every input system, physics, the silent audio device, an in-memory
// store), with helpers that bring a level to the moments the benchmarks measure.
#include <memory>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/input/RawInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
#include "game/bot/ControlRole.h"
#include "game/runtime/RunningGame.h"
#include "game/state/StaticManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/UIManager.h"

namespace bench {

using engine::Vector2;

// The headless game, set up as the application sets it up.
class LiveGame {
public:
    LiveGame() { Open(); }
    /// `afterSystems(engine)` runs once the input and physics systems are in, before the first
    /// scene is built (a renderer joins the engine there).
    template <class Setup>
    explicit LiveGame(Setup afterSystems) {
        afterSystems(game_.engine());
        Open();
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    engine::RawInput& input() { return game_.input(); }

    void Frame() { game_.Frame(); }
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
        input().FingerDown(0, at);
        Frame();
        input().FingerUp(0, at);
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

    engine::Engine& engine() { return game_.engine(); }

private:
    static RunningGameOptions Options() {
        // The game's information lines are still made (that is part of a frame's cost), only
        // not shown.
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        RunningGameOptions options;
        options.seed = 1234;
        options.services = GameServices::Desktop;
        options.registerContent = true;
        options.freshClassWideState = false;
        return options;
    }
    void Open() {
        engine::UseAssetScenes(game_.engine());
        game_.engine().RequestSceneLoad(0);
        Frame();
    }

    RunningGame game_{Options()};
};

/// The screen point over a grid position of the open level.
inline Vector2 ScreenOfCell(const GridPosition& position) {
    const engine::Vector3 centre = GridManager::Instance->GetCellPositionByGridPosition(position);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(centre);
    return {screen.x, screen.y};
}

/// Starts the level and puts a finger down on the first block button, so that the frames that
/// follow are frames of a drag. False when the level has no button to drag from.
inline bool PressFirstBlock(LiveGame& game) {
    BlockButton* button = nullptr;
    if (game.StartLevel()) {
        game.FramesUntil([&button] {
            button = BlockUI::Instance ? BlockUI::Instance->GetButtonById(0) : nullptr;
            return button && button->transform().localScale().x > 0.99f;
        });
    }
    if (!button || !GridManager::Instance || GridManager::Instance->GridCells().empty()) {
        return false;
    }
    game.input().FingerDown(
        0, button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center());
    for (int i = 0; i < 30; ++i) {
        game.Frame();  // the block is made, scales in and starts following
    }
    return true;
}

/// The finger's path while dragging: back and forth between the first and the last cell of
/// the grid, a few pixels a frame.
class DragSweep {
public:
    DragSweep()
        : from_(ScreenOfCell(GridManager::Instance->GridCells().front().GridPosition())),
          to_(ScreenOfCell(GridManager::Instance->GridCells().back().GridPosition())) {}
    Vector2 Next() {
        constexpr int kSweepFrames = 240;
        const int step = frame_++ % (2 * kSweepFrames);
        const float t = static_cast<float>(step < kSweepFrames ? step : 2 * kSweepFrames - step) /
                        static_cast<float>(kSweepFrames);
        return from_ + (to_ - from_) * t;
    }

private:
    Vector2 from_, to_;
    int frame_ = 0;
};

inline bool ClaimShown() {
    ControlRole* claim = ControlRole::Find("claim");
    return claim && claim->Pressable();
}

inline CanvasGroupWindow* WinWindow() {
    return UIManager::instance ? UIManager::instance->winScreen.get() : nullptr;
}

}  // namespace bench
