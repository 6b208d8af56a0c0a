#pragma once
// Haptics for tests: keeps every call in the order it was made.
#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

class RecordingHaptics : public Haptics {
public:
    const std::vector<HapticCall>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

protected:
    void Play(const HapticCall& call) override { calls_.push_back(call); }

private:
    std::vector<HapticCall> calls_;
};

}  // namespace engine
