/*
 * Steps a simulated world and checks which trigger contacts are reported and what survives when
 * objects are removed. The trigger tests share one string list in their fixture: the logging
 * components append to it, so both sides of a contact end up in a single list. A test places its
 * objects, lets frames pass, then reads the list, a counter or positions. The last test builds its
 * own engine and physics world, because it needs an object that exists before the physics does and
 * outlives it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

/// Writes down every trigger contact its object hears of, as "self<-other".
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().name + "<-" + other.gameObject().name);
    }

private:
    // Borrowed from the fixture, so the logs of several objects write to one list, in the order
    // their handlers run.
    std::vector<std::string>& log_;
};

/// A pick-up: the player collects it once; it switches its own object off.
class PickUp : public Component {
public:
    int collected = 0;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().CompareTag("Player")) {
            ++collected;
            // Inactive from the first collection on, the object gives a second player nothing to
            // enter, which is what holds the count at 1.
            gameObject().SetActive(false);
        }
    }
};

class TriggerTest : public PhysicsTest {
protected:
    GameObject* Trigger(const std::string& name, const Vector3& position) {
        GameObject* zone = StaticBox(name, position, {2, 2, 2});
        zone->GetComponent<Collider>()->isTrigger = true;
        zone->AddComponent<TriggerLog>(log);
        return zone;
    }
    // May be called more than once in a test; the bodies then share both name and tag. The tag,
    // not the name, is what PickUp tests for.
    Rigidbody* Player(const Vector3& position) {
        Rigidbody* body = Body("Player", position);
        body->gameObject().tag = "Player";
        body->gameObject().AddComponent<TriggerLog>(log);
        return body;
    }
    std::vector<std::string> log;
};

TEST_F(TriggerTest, EnteringCallsBothSidesOnceUntilTheyPartAgain) {
    Trigger("Zone", {0, 0, 0});
    Ground();
    Rigidbody* player = Player({0, 4, 0});
    // The zone spans y from -1 to 1 and the body rests at 0.5, so it stays inside for many steps.
    // Still only two entries are expected, one per side.
    Run(3.0f);  // falls in and comes to rest inside
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("Zone<-Player", "Player<-Zone"));

    // At x = 10 the body is well clear of the zone, which ends at x = 1. Leaving adds nothing to
    // the log; it only makes the next entry count as new.
    player->transform().SetPosition({10, 0.5f, 0});
    Run(0.2f);
    EXPECT_EQ(log.size(), 2u);
    player->transform().SetPosition({0, 0.5f, 0});
    Run(0.2f);
    EXPECT_EQ(log.size(), 4u) << "a new entry after they parted";
}

TEST_F(TriggerTest, OnlyPairsWithSomethingMovingReport) {
    for (const bool kinematic : {false, true}) {
        log.clear();
        GameObject* zone = Trigger("Zone", {0, 0, 0});
        Rigidbody* mover = Player({6, 0, 0});
        mover->useGravity = false;
        mover->isKinematic = kinematic;  // then carried by its Transform
        // Moves from x = 6 to 6 - 0.2 * 29 = 0.2, so the mover enters the zone once and ends
        // inside it.
        for (int i = 0; i < 30; ++i) {
            mover->transform().SetPosition({6.0f - 0.2f * static_cast<float>(i), 0, 0});
            world.Frame();
        }
        EXPECT_EQ(log.size(), 2u) << (kinematic ? "kinematic" : "dynamic");
        world.Destroy(zone);
        world.Destroy(&mover->gameObject());
        world.Frame();
    }
    log.clear();
    Trigger("Zone", {0, 0, 0});
    // The wall spans x from 0 to 1, inside the zone's -1 to 1, so the two do overlap and the
    // silence cannot come from distance.
    StaticBox("Wall", {0.5f, 0, 0}, {1, 4, 4});
    Run(0.5f);
    EXPECT_TRUE(log.empty()) << "two static colliders never report";
}

TEST_F(TriggerTest, APickUpSwitchedOffByItsHandlerIsNotCollectedTwice) {
    GameObject* coin = StaticBox("Coin", {0, 0, 0}, {2, 2, 2});
    coin->GetComponent<Collider>()->isTrigger = true;
    auto* pickUp = coin->AddComponent<PickUp>();
    Ground();
    // Crate and first player start at the same height on opposite sides of the coin. The second
    // player starts 3 higher and arrives later, when the coin is already off.
    Body("Crate", {0.6f, 3, 0});  // untagged: ignored
    Player({-0.6f, 3, 0});
    Player({0, 6, 0});
    Run(3.0f);
    EXPECT_EQ(pickUp->collected, 1);
    EXPECT_FALSE(coin->activeSelf());
}

TEST_F(TriggerTest, ATriggerRidingABodyDoesNotTouchThatBody) {
    Ground();
    Rigidbody* cart = Body("Cart", {0, 3, 0});
    cart->gameObject().AddComponent<TriggerLog>(log);
    // The sensor has no Rigidbody of its own, so its shape counts as part of the cart's body. That
    // is why "Cart<-Zone" is expected twice, once for each shape, and "Sensor<-Cart" not at all.
    GameObject* sensor = world.CreateObject("Sensor", &cart->transform());
    auto* sensorShape = sensor->AddComponent<SphereCollider>();
    sensorShape->isTrigger = true;
    sensorShape->radius = 0.3f;  // clear of the ground
    sensor->AddComponent<TriggerLog>(log);
    Trigger("Zone", {0, 1, 0});
    Run(2.0f);
    EXPECT_NEAR(sensor->transform().position().y, 0.5f, 0.02f) << "rides down with the cart";
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("Zone<-Cart", "Cart<-Zone", "Zone<-Sensor",
                                                     "Sensor<-Zone", "Cart<-Zone"))
        << "the sensor's body hears of the sensor's contact too";
}

using LifecycleTest = PhysicsTest;

TEST_F(LifecycleTest, DestroyingAndSwitchingOffMidSimulationIsSafe) {
    GameObject* ground = Ground();
    std::vector<Rigidbody*> pile;
    for (int i = 0; i < 12; ++i) {
        pile.push_back(Body("Crate" + std::to_string(i),
                            {0.1f * static_cast<float>(i % 3), 1.0f + static_cast<float>(i), 0}));
    }
    Rigidbody* hips = Body("Hips", {5, 3, 0});
    Rigidbody* leg = Body("Leg", {5, 2, 0});
    // Ties the leg to the hips, so destroying the hips below takes away a body that a live joint
    // still refers to.
    leg->gameObject().AddComponent<CharacterJoint>()->connectedBody = hips;
    Run(0.5f);

    world.Destroy(&hips->gameObject());  // the joint's other end
    world.Destroy(&pile[3]->gameObject());
    pile[5]->gameObject().SetActive(false);
    world.Destroy(pile[6]->GetComponent<Collider>());  // a body left without a shape
    Run(0.5f);
    // Comes back after half a second away, while its neighbours have gone on moving.
    pile[5]->gameObject().SetActive(true);
    world.Destroy(ground);
    Run(1.0f);
    EXPECT_LT(pile[0]->transform().position().y, -1.0f) << "the pile falls once the ground is gone";
    EXPECT_LT(leg->transform().position().y, -1.0f);

    world.DestroyEverything();
    Run(0.1f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0, 20, 0}, {0, -1, 0}}, hit));
}

TEST_F(LifecycleTest, DestroyingFromATriggerHandlerIsSafe) {
    class Shredder : public Component {
    public:
        // Destroys the other object while its contact is still being reported. The five crates
        // start at one height, so they can arrive in the same step.
        void OnTriggerEnter(Collider& other) override { Destroy(&other.gameObject()); }
    };
    GameObject* shredder = StaticBox("Shredder", {0, 0, 0}, {4, 1, 4});
    shredder->GetComponent<Collider>()->isTrigger = true;
    shredder->AddComponent<Shredder>();
    for (int i = 0; i < 5; ++i) {
        Body("Crate" + std::to_string(i), {static_cast<float>(i) - 2.0f, 2, 0});
    }
    Run(1.0f);
    EXPECT_EQ(world.FindObject("Crate0"), nullptr);
    EXPECT_EQ(world.FindObject("Crate4"), nullptr);
}

TEST(PhysicsWorldTest, PicksUpWhatWasAliveBeforeItAndLetsGoWhenItEnds) {
    Engine world{EngineOptions{0.02}};
    GameObject* block = world.CreateObject("Block");
    block->AddComponent<BoxCollider>();
    RaycastHit hit;
    {
        PhysicsWorld physics;
        world.AddSystem(&physics);
        // No frame has run yet: adding the system is enough for the older block to be found.
        EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit));
        world.Frame();
        // The engine was handed a pointer to a local, so the system is taken out before the block
        // ends and destroys it.
        world.RemoveSystem(&physics);
    }
    EXPECT_FALSE(PhysicsWorld::HasCurrent());
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit));
    block->GetComponent<Collider>()->SetEnabled(false);  // after its world is gone
    world.Destroy(block);
    world.Frame();
}

}  // namespace
}  // namespace engine::testing
