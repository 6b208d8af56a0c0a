/*
 * Keeps the level counters in class-wide fields and in the store, and reports level starts and
 * ends to the log, to listeners and to the analytics SDK. Awake loads the counters, LevelStart
 * advances them and derives the loop and random values, and LevelWin or LevelFailed report with
 * what the last LevelStart left behind. LevelLengthTimer listens to the two events raised here and
 * supplies the seconds printed at the end, so LevelStart has to come first for the time to belong
 * to that level. Other reports, such as Tutorial and AdsEvent, only write a log line.
 */
#include "game/analytics/TallyraManager.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/store/Store.h"
#include "game/analytics/LevelLengthTimer.h"

namespace Velmora::Scripts::Tallyra {
namespace {

constexpr const char* kTotalLevelStartCounterKey = "Analytics_TotalLevelStartCounter";
constexpr const char* kLevelPreviousNumberKey = "Analytics_LevelPreviousNumber";
constexpr const char* kLevelIncrementalNumberKey = "Analytics_LevelIncrementalNumber";

// The counters grow for the life of the installation and come back from the store, so an
// edited file could hold the largest int: they stop there instead of overflowing.
int Incremented(int value) {
    return value == INT_MAX ? value : value + 1;
}

std::string Text(int value) {
    return std::to_string(value);
}
// A bool matches this overload exactly, so flags are logged as True or False rather than 1 or 0.
std::string Text(bool value) {
    return value ? "True" : "False";
}
// The timer only ever holds whole seconds; they are written without a decimal point.
std::string SecondsText(float seconds) {
    return std::to_string(static_cast<std::int64_t>(seconds));
}

}  // namespace

void TallyraManager::Awake() {
    // A second manager stops here, so counters already in memory are not loaded again from the
    // store.
    if (instance) {
        return;
    }
    instance = this;
    LoadCounters();
}

void TallyraManager::LoadCounters() {
    engine::Store& store = engine::Store::Current();
    _totalLevelStartCounter = store.GetInt(kTotalLevelStartCounterKey, 0);
    // With nothing stored, -1 makes a first level numbered 0 still count as a change of level.
    _levelPreviousNumber = store.GetInt(kLevelPreviousNumberKey, -1);
    _levelIncrementalNumber = store.GetInt(kLevelIncrementalNumberKey, 0);
}

void TallyraManager::LevelStart(int levelRealNumber, const std::string& levelType,
                                const std::string& levelDiff) {
    _levelOriginalNumber = levelRealNumber;
    _levelDifficulty = levelDiff;
    _levelType = levelType;

    engine::Store& store = engine::Store::Current();
    _totalLevelStartCounter = Incremented(_totalLevelStartCounter);
    store.SetInt(kTotalLevelStartCounterKey, _totalLevelStartCounter);
    // Only a change of level number advances the incremental count, while the total counts every
    // start. From empty counters, starting levels 3, 3, 4 gives a total of 3 and an incremental
    // number of 2; going back to 3 afterwards counts as a change again.
    if (levelRealNumber != _levelPreviousNumber) {
        _levelPreviousNumber = levelRealNumber;
        store.SetInt(kLevelPreviousNumberKey, _levelPreviousNumber);
        _levelIncrementalNumber = Incremented(_levelIncrementalNumber);
        store.SetInt(kLevelIncrementalNumberKey, _levelIncrementalNumber);
    }

    // Without a positive count of unique levels there are no loops to count.
    _levelLoop =
        _totalUniqueLevelsCount > 0 ? _levelIncrementalNumber / _totalUniqueLevelsCount + 1 : 1;
    // With 10 unique levels, an incremental number of 25 gives loop 25 / 10 + 1 = 3, and random is
    // true if the randomizer is on. A unique count of INT_MAX, as ResetStaticsForTests leaves it,
    // keeps random false, since no int is larger.
    _levelRandom = _levelRandomizer && _levelIncrementalNumber > _totalUniqueLevelsCount;
    // The restart flag lasts for one start: LevelFailed reads it without clearing it, and it is
    // used up here. A restarted level is never reported as random.
    if (_isRestart) {
        _isRestart = false;
        _levelRandom = false;
    }

    engine::Log::Info("Analytics - LevelStart: currentLevel: " + Text(_levelIncrementalNumber) +
                      " levelName: " + Text(_levelOriginalNumber) + " totalLevelsPlayed: " +
                      Text(_totalLevelStartCounter) + " levelLoop: " + Text(_levelLoop) +
                      " levelDiff: " + _levelDifficulty + " levelRandom: " + Text(_levelRandom));
    // Raised once the fields and the store are up to date, so listeners see the new level's
    // values; LevelLengthTimer sets its seconds back to 0 on it.
    OnLevelStart.Raise();
    engine::AnalyticsSdk::Current().GameStarted(Text(_levelOriginalNumber));
}

void TallyraManager::LevelWin(bool completedByTime) {
    // Written before the finish event, so the line shows the state before any listener reacts.
    engine::Log::Info("Analytics - LevelWin: currentLevel: " + Text(_levelIncrementalNumber) +
                      " levelName: " + Text(_levelOriginalNumber) +
                      " totalLevelsPlayed: " + Text(_totalLevelStartCounter) +
                      " time: " + SecondsText(LevelLengthTimer::Value) +
                      " progress: 100 levelDiff: " + _levelDifficulty);
    OnLevelFinish.Raise();
    // The second argument carries completedByTime as 1 or 0.
    engine::AnalyticsSdk::Current().GameFinished(true, completedByTime ? 1.0f : 0.0f,
                                                 Text(_levelOriginalNumber));
}

void TallyraManager::LevelFailed(int progress, int score) {
    const char* result = _isRestart ? "restart" : "lose";
    engine::Log::Info("Analytics - LevelFailed: currentLevel: " + Text(_levelIncrementalNumber) +
                      " levelName: " + Text(_levelOriginalNumber) + " totalLevelsPlayed: " +
                      Text(_totalLevelStartCounter) + " levelDiff: " + _levelDifficulty +
                      " levelLoop: " + Text(_levelLoop) + " levelRandom: " + Text(_levelRandom) +
                      " score: " + Text(score) + " time: " + SecondsText(LevelLengthTimer::Value) +
                      " progress: " + Text(progress) + "Result: " + result);
    OnLevelFinish.Raise();
    // Progress, score and the restart or lose result go only into the log line; the SDK gets a
    // failure with 0.
    engine::AnalyticsSdk::Current().GameFinished(false, 0.0f, Text(_levelOriginalNumber));
}

void TallyraManager::LevelUp(int newLevel) {
    engine::Log::Info("Analytics - LevelUp: " + Text(newLevel));
}

void TallyraManager::Tutorial(int currentStep) {
    engine::Log::Info("Analytics - Tutorial: " + Text(currentStep));
}

void TallyraManager::Log(const std::string& name, const std::string& /*param1*/) {
    engine::Log::Info("Analytics - Log: " + name);
}

void TallyraManager::AdsEvent(const std::string& name, const std::string& adType,
                              const std::string& placement, const std::string& /*result*/,
                              bool connection) {
    engine::Log::Info("Ads Event: " + name + " " + adType + " " + placement + " " +
                      Text(connection));
}

void TallyraManager::SkinUnlockEvent(const std::string& skinName, const std::string& unlockType) {
    engine::Log::Info("SkinUnlockEvent: " + skinName + " " + unlockType);
}

void TallyraManager::AllLevelsComplete() {
    engine::Log::Info("AllLevelsComplete:  true");
}

void TallyraManager::ResetStaticsForTests() {
    // Were the old manager still referenced and alive, the next one's Awake would return before
    // loading its counters.
    instance.Reset();
    OnLevelStart.Clear();
    OnLevelFinish.Clear();
    _totalLevelStartCounter = 0;
    _totalUniqueLevelsCount = INT_MAX;
    _levelIncrementalNumber = 0;
    _levelOriginalNumber = 0;
    _levelDifficulty.clear();
    _levelRandomizer = false;
    // The same value LoadCounters falls back to. The store itself is not touched here, so counters
    // saved there return with the next load.
    _levelPreviousNumber = -1;
    _levelLoop = 0;
    _levelRandom = false;
    _isRestart = false;
    _levelType = "default";
}

}  // namespace Velmora::Scripts::Tallyra
