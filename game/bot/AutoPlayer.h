#pragma once
// The bot of --autoplay: it starts play when the menu waits, solves the open level, drags every
// block through the real finger path (raw input -> UI pointer events and fingers -> touch input),
// and claims the win. It acts between frames, by queueing raw finger events.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bot/FrameDriver.h"
#include "game/solver/LevelSolver.h"

namespace engine {
class RawInput;
}
class GridManager;

class AutoPlayer final : public FrameDriver {
public:
    /// Plays `levels` levels (claims), then reports finished.
    AutoPlayer(engine::RawInput& input, int levels);

    /// Queues this frame's finger events; call before every engine frame.
    void BeforeFrame() override;
    bool finished() const override { return finished_; }
    int claims() const { return claims_; }
    /// Levels the bot could not solve (it then waits for the timer and presses complete).
    int unsolved() const { return unsolved_; }

private:
    struct Action {
        std::function<void()> run;
        int framesAfter = 0;
    };

    void Plan();
    void QueueTap(const std::string& role);
    void QueueDrop(int blockId, const GridPosition& start, const engine::Vector3& offset);
    bool TryControls();
    void ReportLevel();

    engine::RawInput& input_;
    int target_;
    int claims_ = 0;
    int unsolved_ = 0;
    bool finished_ = false;
    int finishCountdown_ = -1;
    int waitFrames_ = 0;
    std::deque<Action> actions_;
    engine::Ref<GridManager> plannedFor_;
    std::vector<std::pair<int, GridPosition>> steps_;  // block ID, start cell, in drop order
    std::size_t nextStep_ = 0;
    std::vector<engine::Vector3> offsets_;
    int retries_ = 0;
    int refusedDrops_ = 0;  // on the open level
    bool claimQueued_ = false;
    engine::Vector2 finger_{0, 0};
};
