#pragma once
// Marks where a level built from resources starts and ends.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Velmora::Level {

class LevelSettings : public engine::Component {
public:
    engine::Ref<engine::GameObject> startLevelPoint;
    engine::Ref<engine::GameObject> endLevelPoint;

    template <class F>
    static void Fields(F& f) {
        f("startLevelPoint", &LevelSettings::startLevelPoint);
        f("endLevelPoint", &LevelSettings::endLevelPoint);
    }
};

}  // namespace Velmora::Level
