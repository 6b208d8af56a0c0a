/*
 * Checks that a pick-up pays out once, and only to a body tagged Player. Bodies are moved onto the
 * coin by setting their transforms, and the world is stepped so that physics can report the
 * overlap. The running total in StaticManager and the coin's active flag then show the result.
 */
#include "game/state/MoneyCollectionTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/LevelManager.h"
#include "tests/game/state/LevelTestWorld.h"

namespace {

// The shipped level has a pick-up of 10 at x = 20, one unit up.
class MoneyCollectionTriggerTest : public ::testing::Test {
protected:
    // The player and the coin exist only once the level is loaded, so they are looked up last.
    // Crate has no Player tag and Twin has one; both wait far from the coin at x = 20.
    MoneyCollectionTriggerTest() {
        world->LoadScene(R"({"objects": [
            {"name": "StaticManager", "components": [{"type": "StaticManager", "debugMode": true}]},
            {"name": "Levels", "components": [{"type": "LevelManager"}]},
            {"name": "Crate", "transform": {"position": [-10, 1, 0]}, "components": [
                {"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
            {"name": "Twin", "tag": "Player", "transform": {"position": [-20, 1, 0]}, "components": [
                {"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}]}
        ]})");
        world->Step();
        auto* levels = world->Find("Levels")->GetComponent<Velmora::Level::LevelManager>();
        levels->LoadLevelFromResources();
        world->Step();
        player = levels->currentPlayer.get();
        coin = world->Find("Level_0/Coin");
    }

    void MoveTo(const char* name, float x) {
        world->Find(name)->transform().SetPosition({x, 1, 0});
    }

    state_test::LevelWorld world;
    engine::GameObject* player = nullptr;
    engine::GameObject* coin = nullptr;
};

TEST_F(MoneyCollectionTriggerTest, OnlyThePlayerCollectsAndOnlyOnce) {
    ASSERT_NE(coin, nullptr);
    MoveTo("Crate", 20);
    world->Step(3);
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500) << "other tags are ignored";
    EXPECT_TRUE(coin->activeSelf());

    // Two player-tagged bodies reach the pick-up in the same physics step.
    MoveTo("PlayerController", 20);
    // Slightly off the coin's centre, yet still close enough to touch it together with the player.
    MoveTo("Twin", 20.2f);
    world->Step(3);
    // One payment of 10 on top of 500; paying both bodies would give 520.
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 510);
    EXPECT_FALSE(coin->activeSelf());

    // Moving away and back makes a fresh approach, which must not pay again.
    MoveTo("PlayerController", 0);
    world->Step(3);
    MoveTo("PlayerController", 20);
    world->Step(3);
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 510);
}

}  // namespace
