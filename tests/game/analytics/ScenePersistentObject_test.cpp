/*
 * Loads two scenes in turn, each of which builds its own keeper object, and checks that the first
 * one stays the current instance while later copies vanish.
 */
#include "game/analytics/ScenePersistentObject.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/game/analytics/AnalyticsTestWorld.h"

namespace {

using Velmora::Scripts::Tallyra::ScenePersistentObject;

TEST(ScenePersistentObject, TheFirstSurvivesEveryLoadAndLaterCopiesRemoveThemselves) {
    analytics_test::AnalyticsWorld env;
    engine::Engine& world = *env.world;
    world.SetBuildList({{"A", ""}, {"B", ""}});
    world.SetSceneBuilder([&world](const engine::BuildEntry&) {
        world.CreateObject("Keeper")->AddComponent<ScenePersistentObject>();
    });
    world.RequestSceneLoad(0);
    // A requested load takes effect during a frame, so the instance is read only after one has
    // run.
    world.Frame();
    ScenePersistentObject* first = ScenePersistentObject::current();
    ASSERT_NE(first, nullptr);

    for (int load : {1, 0, 1}) {
        engine::SceneManager::LoadScene(load);
        world.Frame();
        EXPECT_EQ(ScenePersistentObject::current(), first);
        // The first keeper lives in the persistent scene, so a search of the active scene would
        // find only a copy.
        EXPECT_EQ(world.activeScene().Find("Keeper"), nullptr) << "the copy removed its object";
    }
    EXPECT_TRUE(world.persistentScene().Contains(&first->gameObject()));
}

}  // namespace
