#pragma once
// Plays a parsed input script between frames. Commands up to the next `wait` run at the next
// frame's input step, in order; `wait S` lets S seconds of game time pass; a `tap` or `key`
// lifts on the frame after. The run ends one frame after the last command. `finger N` picks the
// finger that later down/move/up/down-button/move-cell/down-cell commands act for; each finger
// remembers its own point. A `tap` is always finger 0.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/bot/FrameDriver.h"
#include "game/bot/InputScript.h"

namespace engine {
class InputSink;
}

class ScriptPlayer final : public FrameDriver {
public:
    ScriptPlayer(engine::InputSink& input, std::vector<ScriptCommand> commands);

    void BeforeFrame() override;
    bool finished() const override { return finished_; }
    bool failed() const override { return failed_; }

private:
    void Run(const ScriptCommand& command);
    /// The point over a cell; `otherwise` when there is no grid or camera to aim with.
    engine::Vector2 CellScreenPoint(int row, int column, bool withBlockOffset,
                                    engine::Vector2 otherwise) const;

    static constexpr int kTapFinger = 0;

    engine::InputSink& input_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
    bool finishing_ = false;
    bool finished_ = false;
    bool failed_ = false;  // a dump could not be written
    int finger_ = 0;
    std::map<int, engine::Vector2> fingers_;
    engine::Vector2 tapAt_{0, 0};
    std::vector<std::string> keysToLift_;
    bool liftTapNext_ = false;
};
