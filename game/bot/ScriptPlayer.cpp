/*
 * Feeds script commands to the input sink, one BeforeFrame call per engine frame. A call first
 * lifts what the last one tapped or keyed, then checks for the end or a running wait, then runs
 * commands up to a wait, a tap or the end of the list. Lifting comes first so that a press is
 * released even during a wait or on the closing call. Each finger keeps its last point, so an up
 * lifts where that finger was left.
 */
#include "game/bot/ScriptPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/RawInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
#include "game/blocks/TouchInput.h"
#include "game/bot/ControlRole.h"
#include "game/bot/StateSnapshot.h"

ScriptPlayer::ScriptPlayer(engine::InputSink& input, std::vector<ScriptCommand> commands)
    : input_(input), commands_(std::move(commands)) {}

void ScriptPlayer::BeforeFrame() {
    if (liftTapNext_) {
        input_.FingerUp(kTapFinger, tapAt_);
        liftTapNext_ = false;
    }
    for (const std::string& key : keysToLift_) {
        input_.KeyUp(key);
    }
    keysToLift_.clear();
    // Set by the previous call, so the last commands have had their frame, and their lifts are
    // queued above before the run reports itself finished.
    if (finishing_) {
        finished_ = true;
        return;
    }
    double now = engine::Engine::Current().clock().time;
    if (waitUntil_ >= 0) {
        // The tiny margin absorbs floating-point rounding, so a wait does not take an extra frame
        // when the clock falls a hair short.
        if (now + 1e-9 < waitUntil_) {
            return;
        }
        waitUntil_ = -1;
    }
    while (next_ < commands_.size()) {
        const ScriptCommand& command = commands_[next_++];
        if (command.type == ScriptCommandType::Wait) {
            // Counts from this frame's time: a wait of 0.5 met at 2.0 ends on the first frame at
            // about 2.5 or later. Even a wait of 0 leaves the rest to the next frame.
            waitUntil_ = now + command.seconds;
            return;
        }
        Run(command);
        if (command.type == ScriptCommandType::Tap) {
            break;  // its lift belongs to the next frame, before anything after it
        }
    }
    // After a closing wait this is reached only once the wait has run out. An empty script gets
    // here on its first call and finishes on the second.
    if (next_ >= commands_.size() && waitUntil_ < 0) {
        finishing_ = true;
    }
}

engine::Vector2 ScriptPlayer::CellScreenPoint(int row, int column, bool withBlockOffset,
                                              engine::Vector2 otherwise) const {
    GridManager* grid = GridManager::Instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!grid || !camera) {
        engine::Log::Warning("script: no grid or camera to aim at a cell");
        return otherwise;
    }
    engine::Vector3 centre = grid->GetCellPositionByGridPosition(GridPosition(row, column, 0));
    engine::Vector3 aim = centre;
    if (withBlockOffset) {
        // The dragged block adds its offset to the finger's point: aim that much short.
        if (auto* touch = engine::Engine::Current().FindComponent<TouchInput>()) {
            // With no block being dragged the aim stays at the cell's centre.
            if (Block* block = touch->ActiveBlock()) {
                aim -= block->offset;
                aim.y = centre.y;
            }
        }
    }
    engine::Vector3 screen = camera->WorldToScreenPoint(aim);
    return engine::Screen::ViewToWindow({screen.x, screen.y});
}

void ScriptPlayer::Run(const ScriptCommand& c) {
    using T = ScriptCommandType;
    // Bound to the finger selected before this command, so a finger command affects only the ones
    // after it.
    engine::Vector2& at = fingers_[finger_];
    switch (c.type) {
        case T::Wait:
            break;
        case T::Finger:
            finger_ = c.a;
            break;
        case T::Down:
            at = {c.x, c.y};
            input_.FingerDown(finger_, at);
            break;
        case T::Move:
            at = {c.x, c.y};
            input_.FingerMove(finger_, at);
            break;
        case T::Up:
            input_.FingerUp(finger_, at);
            break;
        case T::DownButton: {
            BlockUI* bar = BlockUI::Instance.get();
            BlockButton* button = bar ? bar->GetButtonById(c.a) : nullptr;
            auto* rect =
                button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
            if (!rect) {
                engine::Log::Warning("script line " + std::to_string(c.line) +
                                     ": no block button " + std::to_string(c.a));
                // Nothing is pressed and the finger's point stays as it was; the run goes on and
                // does not count as failed.
                break;
            }
            at = engine::Screen::ViewToWindow(rect->screenRect().center());
            input_.FingerDown(finger_, at);
            break;
        }
        case T::MoveCell:
            // The current point is the fallback, so without a grid or camera the finger stays
            // where it is.
            at = CellScreenPoint(c.a, c.b, true, at);
            input_.FingerMove(finger_, at);
            break;
        case T::DownCell:
            at = CellScreenPoint(c.a, c.b, false, at);
            input_.FingerDown(finger_, at);
            break;
        case T::Tap: {
            ControlRole* control = ControlRole::Find(c.text);
            if (!control) {
                engine::Log::Warning("script line " + std::to_string(c.line) + ": no control '" +
                                     c.text + "' in this scene");
                break;
            }
            // Saved apart from fingers_ so that the lift lands where the press did even if the
            // control moves meanwhile, and so that a tap does not change the point finger 0
            // remembers.
            tapAt_ = engine::Screen::ViewToWindow(control->ScreenCentre());
            input_.FingerDown(kTapFinger, tapAt_);
            liftTapNext_ = true;
            break;
        }
        case T::Key:
            input_.KeyDown(c.text);
            keysToLift_.push_back(c.text);
            break;
        case T::Dump:
            // The snapshot logs why; the run goes on but does not end as a success.
            if (!WriteStateSnapshot(c.text)) {
                engine::Log::Error("script line " + std::to_string(c.line) + ": dump failed");
                failed_ = true;
            }
            break;
    }
}
