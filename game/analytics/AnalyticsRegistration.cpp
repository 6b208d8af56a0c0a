#include "game/analytics/AnalyticsRegistration.h"

#include "engine/assets/Registry.h"
#include "game/analytics/LevelLengthTimer.h"
#include "game/analytics/ScenePersistentObject.h"
#include "game/analytics/TallyraManager.h"

void RegisterAnalyticsTypes(engine::Registry& r) {
    using namespace Velmora::Scripts::Tallyra;
    // None of them has a configurable field: all their state is class-wide.
    r.Component<TallyraManager>("TallyraManager");
    r.Component<LevelLengthTimer>("LevelLengthTimer");
    r.Component<ScenePersistentObject>("ScenePersistentObject");
}
