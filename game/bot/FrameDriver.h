#pragma once
// Something that plays the game from outside between frames: the auto-player, an input script.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// Queues this frame's input; called before every engine frame.
    virtual void BeforeFrame() = 0;
    /// The run may end (a normal quit) after the frame that follows.
    virtual bool finished() const = 0;
    /// Something the driver was asked to do failed (a snapshot that could not be written): the
    /// run reports it in its exit status.
    virtual bool failed() const { return false; }
};
