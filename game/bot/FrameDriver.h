#pragma once
// Something that plays the game from outside between frames: the auto-player, an input script.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// Queues this frame's input; called before every engine frame.
    virtual void BeforeFrame() = 0;
    /// The run may end (a normal quit) after the frame that follows.
    virtual bool finished() const = 0;
};
