#pragma once
// A pick-up that adds to the level's reward when the player touches it, once.
#include "engine/core/Component.h"

namespace Velmora::Level {

class MoneyCollectionTrigger : public engine::Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    int moneyCount = 10;

    void OnTriggerEnter(engine::Collider& other) override;

    template <class F>
    static void Fields(F& f) {
        f("moneyCount", &MoneyCollectionTrigger::moneyCount);
    }
};

}  // namespace Velmora::Level
