/*
 * Loads particle effects from scene JSON and checks the generator that results. One test plays a
 * burst of four coins from launch to arrival and follows the first coin's path; the other tries
 * pool sizes at and beyond the accepted limits. Effect types go into the shared registry before a
 * scene is loaded, because the JSON refers to components by type name.
 */
#include "game/fx/FxRegistration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Registry.h"
#include "engine/tween/TweenRegistration.h"
#include "game/fx/ExampleFXUIGenerator.h"
#include "support/TestWorld.h"

namespace {

using namespace Velmora::UI::FX;

TEST(FxRegistrationTest, MoneyBurstConfiguredInASceneFliesToItsTarget) {
    engine::RegisterTweenTypes(engine::Registry::Instance());
    RegisterFxTypes(engine::Registry::Instance());
    TestWorld world(TestWorldOptions{0.05});
    world.LoadScene(R"({"objects": [
        {"name": "Wallet", "transform": {"position": [300, 900, 0]},
         "components": [{"type": "TweenAnimation", "kind": "Scale", "endValue": [1.2, 1.2, 1.2],
                         "duration": 0.01, "autoPlay": false}]},
        {"name": "Reward", "transform": {"position": [100, 400, 0]},
         "components": [{"type": "ExampleFXUIGenerator",
                         "prefab": {"template": "FX/MoneyParticle"}, "poolCount": 4,
                         "transformTarget": {"ref": "Wallet"}, "tweenAnimation": {"ref": "Wallet"},
                         "packCountMin": 4, "packCountMax": 4, "timeBetweenParts": 0.05}]}
    ]})");
    // The streamed front() is evaluated only when the assertion fails, so it is not called on an
    // empty list.
    ASSERT_TRUE(world.Errors().empty()) << world.Errors().front();
    auto* generator = world.Find("Reward")->GetComponent<ExampleFXUIGenerator>();
    engine::Transform& reward = generator->transform();
    ASSERT_EQ(reward.childCount(), 4);
    auto* coin = reward.GetChild(0)->gameObject().GetComponent<FXUIObject>();
    ASSERT_NE(coin->animation(), nullptr);
    // The scene sets no duration for the coin, so 0.5 s comes with the template; the timing below
    // relies on it.
    EXPECT_FLOAT_EQ(coin->animation()->duration, 0.5f);
    EXPECT_TRUE(coin->randomOffsetOnStart);

    int arrivals = 0;
    bool ended = false;
    generator->OnParticleReachedTargetEvent.Subscribe([&](FXUIGenerator&) { ++arrivals; });
    generator->OnFXReachedTargetEvent.Subscribe([&](FXUIGenerator&) { ended = true; });
    generator->MakeMoneyFX();
    world.Step();  // the first coin leaves on the next frame
    const engine::Vector3 start = coin->transform().position();
    // The start is scattered around Reward at (100, 400): at least 2 units sideways and at most 4
    // up or down. Later checks are relative to it.
    EXPECT_GE(std::abs(start.x - 100), 2.0f);
    EXPECT_LE(std::abs(start.y - 400), 4.0f);
    world.StepSeconds(0.3);  // its 0.1 s delay, then half of its 0.5 s flight
    // Halfway through its flight the first coin is pushed sideways by the x offset curve.
    const engine::Vector3 midway = coin->transform().position();
    // For a start at (110, 400) halfway means x = 110 + 95 + 30 = 235 and y = 400 + 250 = 650; y
    // gets no offset.
    EXPECT_NEAR(midway.x, start.x + (300 - start.x) * 0.5f + 30, 1e-3);
    EXPECT_NEAR(midway.y, start.y + (900 - start.y) * 0.5f, 1e-3);

    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 100));
    // Equal packCountMin and packCountMax fix the burst at 4, which the pool of 4 covers.
    EXPECT_EQ(arrivals, 4);
    EXPECT_EQ(coin->transform().position(), engine::Vector3(300, 900, 0));
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST(FxRegistrationTest, PoolSizesOutsideWhatALevelCanHoldAreRefused) {
    RegisterFxTypes(engine::Registry::Instance());
    TestWorld world;
    for (const char* count : {"-1", "1001", "100000000"}) {
        SCOPED_TRACE(count);
        const std::string scene = std::string(R"({"objects": [{"name": "Reward", "components": [
                {"type": "ExampleFXUIGenerator", "prefab": {"template": "FX/MoneyParticle"},
                 "poolCount": )") +
                                  count + "}]}]}";
        try {
            world.LoadScene(scene, "Bad.json");
            // ADD_FAILURE records the failure without leaving the test, so the remaining counts
            // are still tried.
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.jsonPath(), "/objects/0/components/0/poolCount");
            EXPECT_EQ(error.expected(),
                      std::string("expected a pool size from 0 to 1000, found ") + count);
        }
        // A refused scene leaves no objects behind, so the same world can take the next count.
        EXPECT_TRUE(world.engine().activeScene().objects().empty());
    }
    // 1000 is the last accepted size: the upper limit is inclusive.
    world.LoadScene(R"({"objects": [{"name": "Reward", "components": [
        {"type": "ExampleFXUIGenerator", "prefab": {"template": "FX/MoneyParticle"},
         "poolCount": 1000}]}]})");
    EXPECT_EQ(world.Find("Reward")->transform().childCount(), 1000);
}

}  // namespace
