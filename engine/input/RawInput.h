#pragma once
// Raw input as the platform (or a test) delivers it: fingers and keys, queued between frames and
// latched at the start of the input step. The keyboard, the UI's pointer dispatch and the
// finger events all read the same latched list, in that order (see Engine.h).
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/ServiceSlot.h"

namespace engine {

enum class RawEventType { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp };

struct RawEvent {
    RawEventType type;
    int finger = 0;          // finger id (the mouse is finger 0)
    Vector2 position{0, 0};  // screen pixels, origin bottom left
    std::string key;         // key name for key events: "W", "E", "Escape", ...
};

/// Where fingers and keys are delivered from outside the frame: the raw input itself, or a
/// platform route that turns them into the platform's own events first.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void FingerDown(int finger, Vector2 position) = 0;
    virtual void FingerMove(int finger, Vector2 position) = 0;
    virtual void FingerUp(int finger, Vector2 position) = 0;
    virtual void KeyDown(const std::string& key) = 0;
    virtual void KeyUp(const std::string& key) = 0;
};

/// Registered first among the input systems: it latches the queue for this frame.
class RawInput final : public EngineSystem, public InputSink {
public:
    RawInput();
    ~RawInput() override;
    static RawInput* Current();

    void FingerDown(int finger, Vector2 position) override {
        queue_.push_back({RawEventType::FingerDown, finger, position, {}});
    }
    void FingerMove(int finger, Vector2 position) override {
        queue_.push_back({RawEventType::FingerMove, finger, position, {}});
    }
    void FingerUp(int finger, Vector2 position) override {
        queue_.push_back({RawEventType::FingerUp, finger, position, {}});
    }
    void KeyDown(const std::string& key) override {
        queue_.push_back({RawEventType::KeyDown, 0, {}, key});
    }
    void KeyUp(const std::string& key) override {
        queue_.push_back({RawEventType::KeyUp, 0, {}, key});
    }

    /// The events of the current frame, in arrival order.
    const std::vector<RawEvent>& frameEvents() const { return frame_; }

    void Input() override {
        frame_.clear();
        frame_.swap(queue_);
    }

private:
    std::vector<RawEvent> queue_;
    std::vector<RawEvent> frame_;
    ServiceSlot<RawInput>::Scope current_{*this};  // last: installed once the rest is built
};

}  // namespace engine
