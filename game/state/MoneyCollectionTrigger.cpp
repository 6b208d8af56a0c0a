/*
 * Hides the pick-up and adds its amount to the level's money when a collider tagged as the player
 * enters.
 */
#include "game/state/MoneyCollectionTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/state/StaticManager.h"

namespace Velmora::Level {

void MoneyCollectionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) {
        return;
    }
    gameObject().SetActive(false);
    StaticManager::AddMoneyOnLevel(moneyCount);
}

}  // namespace Velmora::Level
