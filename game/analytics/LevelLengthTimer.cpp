/*
 * Runs a once-a-second counting routine between TallyraManager's level start and finish events,
 * listening only while the component is enabled.
 */
#include "game/analytics/LevelLengthTimer.h"

#include "game/analytics/TallyraManager.h"

namespace Velmora::Scripts::Tallyra {

void LevelLengthTimer::OnEnable() {
    startConnection_ = TallyraManager::OnLevelStart.Connect([this] { OnLevelStarted(); });
    finishConnection_ = TallyraManager::OnLevelFinish.Connect([this] { OnLevelFinished(); });
}

void LevelLengthTimer::OnDisable() {
    startConnection_.Reset();
    finishConnection_.Reset();
}

void LevelLengthTimer::OnLevelStarted() {
    // A start may follow another with no finish between; a routine left running would make Value
    // grow by 2 a second.
    StopAllRoutines();
    Value = 0;
    StartRoutine(CountSeconds());
}

void LevelLengthTimer::OnLevelFinished() {
    StopAllRoutines();
}

engine::Routine LevelLengthTimer::CountSeconds() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        Value += 1;
    }
}

}  // namespace Velmora::Scripts::Tallyra
