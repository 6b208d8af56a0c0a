#pragma once
// Plays a parsed input script between frames. Commands up to the next `wait` run at the next
// frame's input step, in order; `wait S` lets S seconds of game time pass; a `tap` or `key`
// lifts on the frame after. The run ends one frame after the last command.
#include <vector>

#include "engine/core/Math.h"
#include "game/bot/FrameDriver.h"
#include "game/bot/InputScript.h"

namespace engine {
class RawInput;
}

class ScriptPlayer final : public FrameDriver {
public:
    ScriptPlayer(engine::RawInput& input, std::vector<ScriptCommand> commands);

    void BeforeFrame() override;
    bool finished() const override { return finished_; }
    bool failed() const override { return failed_; }

private:
    void Run(const ScriptCommand& command);
    engine::Vector2 CellScreenPoint(int row, int column, bool withBlockOffset) const;

    engine::RawInput& input_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
    bool finishing_ = false;
    bool finished_ = false;
    bool failed_ = false;  // a dump could not be written
    bool fingerDown_ = false;
    engine::Vector2 finger_{0, 0};
    std::vector<std::string> keysToLift_;
    bool liftTapNext_ = false;
};
