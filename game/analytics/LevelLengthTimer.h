#pragma once
// Counts the whole seconds of the current level, from each level start to its finish.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Velmora::Scripts::Tallyra {

class LevelLengthTimer : public engine::Component {
public:
    /// Seconds since the last level start, always whole; kept after the finish.
    static inline float Value = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void ResetStaticsForTests() { Value = 0; }

private:
    void OnLevelStarted();
    void OnLevelFinished();
    engine::Routine CountSeconds();

    engine::Connection startConnection_;
    engine::Connection finishConnection_;
};

}  // namespace Velmora::Scripts::Tallyra
