#pragma once
// The one place that reports level events: persistent counters, a log line per event, the
// in-game start and finish events, and the publisher's game started / finished reports.
// Everything is class-wide; a component in the first scene only loads the stored counters.
#include <climits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Velmora::Scripts::Tallyra {

class TallyraManager : public engine::Component {
public:
    static inline engine::Ref<TallyraManager> instance;
    static inline engine::Event<> OnLevelStart;
    static inline engine::Event<> OnLevelFinish;

    static void SetUniqueLevelsCount(int value) { _totalUniqueLevelsCount = value; }
    static void SetLevelsRandomizer(bool flag) { _levelRandomizer = flag; }
    static void LevelRestart() { _isRestart = true; }

    static void LevelStart(int levelRealNumber, const std::string& levelType,
                           const std::string& levelDiff);
    static void LevelWin(bool completedByTime);
    static void LevelFailed(int progress, int score);
    static void LevelUp(int newLevel);
    static void Tutorial(int currentStep);
    static void Log(const std::string& name, const std::string& param1);
    static void AdsEvent(const std::string& name, const std::string& adType,
                         const std::string& placement, const std::string& result, bool connection);
    static void SkinUnlockEvent(const std::string& skinName, const std::string& unlockType);
    static void AllLevelsComplete();
    static void InterstitialShow() {}
    static void BannerShow() {}
    static void RewardedShow(bool /*finished*/) {}
    static void NewHighScore(int /*value*/) {}

    /// Loads the stored counters when this is the first live manager.
    void Awake() override;

    // Read-only views for tools and tests.
    static int totalLevelStartCounter() { return _totalLevelStartCounter; }
    static int levelIncrementalNumber() { return _levelIncrementalNumber; }
    static int levelPreviousNumber() { return _levelPreviousNumber; }
    static int levelLoop() { return _levelLoop; }
    static bool levelRandom() { return _levelRandom; }
    static const std::string& levelType() { return _levelType; }

    /// Back to the values of a fresh launch (the store is left alone).
    static void ResetStaticsForTests();

private:
    static void LoadCounters();

    static inline int _totalLevelStartCounter = 0;
    static inline int _totalUniqueLevelsCount = INT_MAX;
    static inline int _levelIncrementalNumber = 0;
    static inline int _levelOriginalNumber = 0;
    static inline std::string _levelDifficulty;
    static inline bool _levelRandomizer = false;
    static inline int _levelPreviousNumber = -1;
    static inline int _levelLoop = 0;
    static inline bool _levelRandom = false;
    static inline bool _isRestart = false;
    static inline std::string _levelType = "default";
};

}  // namespace Velmora::Scripts::Tallyra
