/*
 * Plays levels as a queue of small actions, at most one run per BeforeFrame call, each followed by
 * its own number of idle calls. A new decision is made only when the queue is empty: first the
 * claim and start controls, then the next drop of the solved plan. Plan solves a level once and
 * remembers the steps; QueueDrop turns one step into press, glide, rest, lift and a check, and
 * only that check moves nextStep_ on. The actions run on later frames, so they look up controls
 * and the grid again instead of keeping pointers.
 */
#include "game/bot/AutoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/RawInput.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
#include "game/blocks/TouchInput.h"
#include "game/bot/BotAim.h"
#include "game/bot/ControlRole.h"
#include "game/bot/ScreenFit.h"
#include "game/solver/LevelReader.h"
#include "game/state/StaticManager.h"

namespace {

// Frames the finger takes to glide from the button to the cell, and rests there before lifting:
// the drop reads the finger's previous update, so it must stand still over the target first.
constexpr int kGlideFrames = 10;
constexpr int kRestFrames = 4;
// Wait after a drop for the block's move into its cell (0.5 s at 120 frames a second).
constexpr int kSettleFrames = 62;
constexpr int kMaxRetries = 3;

}  // namespace

AutoPlayer::AutoPlayer(engine::RawInput& input, int levels) : input_(input), target_(levels) {}

void AutoPlayer::BeforeFrame() {
    // Tested before the wait, so the 30 frames after the last claim do not delay the finish: from
    // 2, two calls pass idle and the third sets finished_.
    if (finishCountdown_ >= 0) {
        // Let the claim's click, its save and the next scene's request go through first.
        if (finishCountdown_-- == 0) {
            finished_ = true;
        }
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // The action is taken off the queue before it runs, and framesAfter idle calls follow it: 0
    // lets the next action run on the very next call.
    if (!actions_.empty()) {
        Action action = std::move(actions_.front());
        actions_.pop_front();
        action.run();
        waitFrames_ = action.framesAfter;
        return;
    }
    if (TryControls()) {
        return;
    }
    Plan();
}

bool AutoPlayer::TryControls() {
    if (ControlRole* claim = ControlRole::Find("claim"); claim && claim->Pressable()) {
        if (!claimQueued_) {
            ReportLevel();
        }
        claimQueued_ = true;
        QueueTap("claim");
        // Counted once the tap's press and lift have both run. The 30 idle frames keep the bot
        // from looking at the controls again straight after the claim.
        actions_.push_back({[this] {
                                claimQueued_ = false;
                                if (++claims_ >= target_) {
                                    finishCountdown_ = 2;
                                }
                            },
                            30});
        return true;
    }
    GridManager* grid = GridManager::Instance.get();
    // The grid may be absent here, but if there is one its win must not have started.
    if (ControlRole* start = ControlRole::Find("start");
        start && start->Pressable() && StaticManager::instance &&
        StaticManager::instance->gameStatus == GameStatus::Menu && !(grid && grid->WinStarted())) {
        QueueTap("start");
        return true;
    }
    return false;
}

// One line a level, so a run over all the levels shows where the bot had trouble.
void AutoPlayer::ReportLevel() {
    const engine::SceneInfo scene = engine::SceneManager::GetActiveScene();
    engine::Log::Info("autoplay: " + scene.name + " won with " +
                      std::to_string(StaticManager::starsCollected) + " stars, " +
                      std::to_string(refusedDrops_) + " refused drops");
}

void AutoPlayer::QueueTap(const std::string& role) {
    // Press and lift are separate actions with one idle frame between them. The lift reuses
    // finger_, the point stored by the press.
    actions_.push_back({[this, role] {
                            if (ControlRole* c = ControlRole::Find(role)) {
                                finger_ = engine::Screen::ViewToWindow(c->ScreenCentre());
                                input_.FingerDown(0, finger_);
                            }
                        },
                        1});
    actions_.push_back({[this] { input_.FingerUp(0, finger_); }, 2});
}

void AutoPlayer::Plan() {
    GridManager* grid = GridManager::Instance.get();
    if (!grid || !StaticManager::instance ||
        StaticManager::instance->gameStatus != GameStatus::Ride || grid->WinStarted()) {
        return;
    }
    // The grid manager stands for the open level, so a different one discards the old plan and its
    // counters. It is recorded before solving, so a level that cannot be read or solved is counted
    // once and not tried again each frame; steps_ then stays empty and later calls go straight to
    // the complete button.
    if (plannedFor_.get() != grid) {
        plannedFor_ = engine::Ref<GridManager>(grid);
        steps_.clear();
        nextStep_ = 0;
        retries_ = 0;
        refusedDrops_ = 0;
        std::string error;
        std::optional<LevelPuzzle> puzzle = ReadOpenLevel(&error);
        if (!puzzle) {
            engine::Log::Error("autoplay: " + error);
            ++unsolved_;
            return;
        }
        std::vector<LevelSolver::BlockShape> shapes;
        offsets_.clear();
        for (const LevelBlock& block : puzzle->blocks) {
            shapes.push_back(block.cells);
            offsets_.push_back(block.offset);
        }
        LevelSolver solver(puzzle->gridCells, shapes);
        std::optional<LevelSolution> solution = solver.FindFirst();
        if (!solution) {
            engine::Log::Warning("autoplay: this level has no solution; waiting for the timer");
            ++unsolved_;
            return;
        }
        // startCells is indexed by block, not by turn: with dropOrder 2, 0, 1 the first step is
        // block 2 with startCells[2]. The same number later picks the block's offset and its bar
        // button.
        for (int block : solution->dropOrder) {
            steps_.emplace_back(block, solution->startCells[static_cast<std::size_t>(block)]);
        }
    }
    // The step stays the same until the check at the end of its drop accepts it or gives up, so a
    // refused drop is queued again from here.
    if (nextStep_ < steps_.size()) {
        const auto& [blockId, start] = steps_[nextStep_];
        QueueDrop(blockId, start, offsets_[static_cast<std::size_t>(blockId)]);
        return;
    }
    // Every block is down but the win did not start (a drop was refused): press complete.
    if (ControlRole* complete = ControlRole::Find("complete"); complete && complete->Pressable()) {
        QueueTap("complete");
    }
}

// The press is sent at once, while the moves, the lift and the check are queued for later frames.
void AutoPlayer::QueueDrop(int blockId, const GridPosition& start, const engine::Vector3& offset) {
    std::optional<engine::Vector2> from = ButtonCentre(blockId);
    if (!from) {
        return;  // the button is not back yet; try again next frame
    }
    finger_ = *from;
    input_.FingerDown(0, finger_);
    auto glideFrom = std::make_shared<engine::Vector2>(*from);
    for (int i = 1; i <= kGlideFrames; ++i) {
        actions_.push_back({[this, glideFrom, start, offset, i] {
                                // The target is worked out anew for every move, so the glide still
                                // ends over the cell if the view shifts meanwhile. Without a
                                // target the finger stays where it was.
                                std::optional<engine::Vector2> to = DropPoint(start, offset);
                                if (!to) {
                                    return;
                                }
                                // Runs from 0.1 to exactly 1: from x 100 to x 300, move 5 is at
                                // 200 and move 10 at 300.
                                float t = static_cast<float>(i) / kGlideFrames;
                                finger_ = *glideFrom + (*to - *glideFrom) * t;
                                input_.FingerMove(0, finger_);
                            },
                            0});
    }
    // An empty action that only waits. It takes a frame itself and adds four idle ones, so the
    // lift comes six frames after the last move.
    actions_.push_back({[] {}, kRestFrames});
    actions_.push_back({[this] { input_.FingerUp(0, finger_); }, kSettleFrames});
    actions_.push_back({[this, start] {
                            GridManager* grid = GridManager::Instance.get();
                            const Cell* cell = grid ? grid->GetCellByGridPosition(start) : nullptr;
                            // Success is read from the start cell alone, after the settle wait:
                            // occupied means the drop landed.
                            if (cell && cell->Occupied) {
                                ++nextStep_;
                                retries_ = 0;
                                return;
                            }
                            ++refusedDrops_;
                            // retries_ counts refusals of this step in a row. At 1, 2 and 3 the
                            // step is tried again; the fourth exceeds kMaxRetries and the plan
                            // moves on without the block.
                            if (++retries_ > kMaxRetries) {
                                engine::Log::Warning(
                                    "autoplay: a drop keeps being refused; skipping it");
                                ++nextStep_;
                                retries_ = 0;
                            }
                        },
                        0});
}
