#pragma once
// The finger events, raised once per frame from the raw input of that frame. Register the
// system after RawInput and after the UI's pointer dispatch. Within a frame every finger that
// went down gets its down event, then every finger on the screen (including those going up this
// frame) gets one update, then every finger that went up gets its up event: so a finger's down
// event comes before its first update and its last update before its up event.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/ServiceSlot.h"
#include "engine/input/Finger.h"

namespace engine {

class FingerInput final : public EngineSystem {
public:
    FingerInput();
    ~FingerInput() override;
    FingerInput(const FingerInput&) = delete;
    FingerInput& operator=(const FingerInput&) = delete;

    /// The finger system that was created last and still exists, or null.
    static FingerInput* Current();

    static inline Event<Finger&> OnFingerDown;
    /// Every finger on the screen, every frame, moving or not.
    static inline Event<Finger&> OnFingerUpdate;
    static inline Event<Finger&> OnFingerUp;

    /// The fingers on the screen after this frame's events.
    std::vector<const Finger*> fingers() const;

    void Input() override;

private:
    Finger* FindActive(int index);
    void ApplyRawEvents(std::vector<Finger*>& wentDown, std::vector<Finger*>& wentUp);

    std::vector<std::unique_ptr<Finger>> fingers_;
    ServiceSlot<FingerInput>::Scope current_{*this};  // last: installed once the rest is built
};

}  // namespace engine
