/*
 * Checks how LevelManager builds a level and a player, and how managers take their settings from
 * scene data. The level is chosen by StaticManager::levelID, a static field, so tests set it
 * directly before loading. Loading again has to replace the earlier level and player, and a
 * missing template has to be logged without stopping the player from being built.
 */
#include "game/state/LevelManager.h"

#include <gtest/gtest.h>

#include "game/state/LevelSettings.h"
#include "tests/game/state/LevelTestWorld.h"

namespace {

using Velmora::Level::LevelManager;
using Velmora::Level::LevelSettings;

class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        world->LoadScene(R"({"objects": [
            {"name": "StaticManager", "components": [{"type": "StaticManager", "debugMode": true}]},
            {"name": "Levels", "components": [{"type": "LevelManager"}]}
        ]})");
        world->Step();
        manager = world->Find("Levels")->GetComponent<LevelManager>();
    }

    // Counts the matches instead of looking one up by name, since a lookup would not show a
    // leftover second copy. Only root objects are looked at.
    int RootsNamed(const std::string& name) {
        int count = 0;
        for (engine::GameObject* root : world->engine().activeScene().RootObjects()) {
            count += root->name == name ? 1 : 0;
        }
        return count;
    }

    state_test::LevelWorld world;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, LoadingTwiceLeavesOneLevelAndOnePlayer) {
    manager->LoadLevelFromResources();
    world->Step();
    // Kept only to compare addresses. It must not be dereferenced after the second load, which
    // replaces this level.
    engine::GameObject* firstLevel = manager->currentLevel.get();
    manager->LoadLevelFromResources();
    world->Step();

    // The counts are taken after a step, so they describe the scene once the frame is done, not
    // the moment inside the load call.
    EXPECT_EQ(RootsNamed("Level_0"), 1);
    EXPECT_EQ(RootsNamed("PlayerController"), 1);
    EXPECT_FALSE(firstLevel == manager->currentLevel.get());
    ASSERT_TRUE(manager->currentPlayer);
    EXPECT_EQ(manager->currentPlayer->tag, "Player");
    // The tag lookup has to lead to the new player, not to one left from the first load.
    EXPECT_EQ(world->engine().FindWithTag("Player"), manager->currentPlayer.get());

    auto* settings = manager->currentLevel->GetComponent<LevelSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->endLevelPoint);
    EXPECT_EQ(settings->endLevelPoint->name, "End");
    EXPECT_TRUE(world->Errors().empty());
}

TEST_F(LevelManagerTest, TheLevelIdChoosesTheTemplateAndAMissingOneIsReported) {
    // The id becomes part of the template path, here 'Levels/Level_7'. It has to be set before the
    // load call.
    StaticManager::levelID = 7;
    manager->LoadLevelFromResources();
    world->Step();
    EXPECT_FALSE(manager->currentLevel);
    EXPECT_TRUE(world->Logged(engine::LogLevel::Error,
                              "The level cannot be built: no usable template at 'Levels/Level_7'"));
    EXPECT_TRUE(manager->currentPlayer) << "the player is built all the same";
}

}  // namespace

namespace {

TEST(StateSceneData, AManagerIsConfiguredFromSceneData) {
    state_test::LevelWorld world;
    world->LoadScene(R"({"objects": [
        {"name": "Levels", "components": [{"type": "LevelManager"}]},
        {"name": "StaticManager", "components": [{"type": "StaticManager",
            "gameStatus": "Ride", "uniqueLevelsCount": 4, "debugMode": true, "debugLevel": 2,
            "levelManager": {"ref": "Levels"},
            "playerData": {"money": 300, "playerUpgradeData": [{}, {"upgradeLevel": 3,
                           "upgradeCost": 159, "costMultiply": 26, "stepUpgrade": 0.04}]}}]}
    ]})");
    world->Step();
    StaticManager* manager = StaticManager::instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameStatus, GameStatus::Ride);
    // With debugMode on, the level id comes from debugLevel.
    EXPECT_EQ(StaticManager::levelID, 2);
    EXPECT_TRUE(manager->levelManager);
    // The empty first upgrade entry keeps its defaults (20, 0.0, 1, 110), while the second shows
    // the scene's values. Fields the scene leaves out, such as equippedHatID, are written with
    // defaults too.
    EXPECT_EQ(manager->playerData.ToJson(),
              R"({"money":300,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)"
              R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110},)"
              R"({"costMultiply":26,"stepUpgrade":0.04,"upgradeLevel":3,"upgradeCost":159}],)"
              R"("allLevelComplete":false})");
    // Id 6 lies beyond the four configured levels, so GetLevelID has to bring it into 0 to 3. The
    // test leaves open which of them it picks.
    StaticManager::levelID = 6;
    EXPECT_GE(StaticManager::GetLevelID(), 0);
    EXPECT_LT(StaticManager::GetLevelID(), 4) << "the configured count of hand-made levels";
}

}  // namespace
