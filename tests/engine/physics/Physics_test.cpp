/*
 * Checks rays and overlap volumes against small scenes whose answers can be worked out by hand.
 * The queries are asked directly, mostly with no frame run in between, so they have to reflect
 * transforms, fields and enabled states as they are at that moment. Layer masks and the trigger
 * option then narrow down what may be found.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Because it starts at y = 20 and points straight down, a surface at height y is hit at distance
// 20 - y.
const Ray kDownFromAbove{{0, 20, 0}, {0, -1, 0}};

// Matches on the object, so one collider of it is enough. Duplicates go unnoticed here, which is
// why the overlap test also checks the size of the result.
bool Contains(const std::vector<Collider*>& found, const GameObject* object) {
    return std::any_of(found.begin(), found.end(),
                       [object](Collider* c) { return &c->gameObject() == object; });
}

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, HitsTheNearestColliderOnTheAskedLayersOnly) {
    // Stacked under the ray, top to bottom: a UI panel, then two blocks.
    GameObject* panel = StaticBox("Panel", {0, 10, 0}, {4, 0.2f, 4}, "UI");
    // Its top face is at 5 + 0.5 = 5.5, hence the distance of 20 - 5.5 = 14.5.
    GameObject* upper = StaticBox("Upper", {0, 5, 0}, {1, 1, 1}, "Block");
    StaticBox("Lower", {0, 2, 0}, {1, 1, 1}, "Block");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDownFromAbove, Physics::kInfinity, Layers::Mask({"Block"}), hit));
    EXPECT_EQ(hit.gameObject, upper);
    EXPECT_EQ(hit.collider, upper->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(kDownFromAbove, hit));
    EXPECT_EQ(hit.gameObject, panel);
    ASSERT_TRUE(Physics::Raycast(kDownFromAbove, 1e30f, Layers::Mask({"Block"}), hit));
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f) << "a vast reach keeps its precision";

    // A distance of -1 cannot come from a real hit, so it shows whether a miss wrote to the
    // result.
    RaycastHit untouched;
    untouched.distance = -1;
    // A reach of 14 ends at y = 6, half a unit short of the upper block.
    EXPECT_FALSE(Physics::Raycast(kDownFromAbove, 14.0f, Layers::Mask({"Block"}), untouched));
    EXPECT_FALSE(
        Physics::Raycast(kDownFromAbove, Physics::kInfinity, Layers::Mask({"Car"}), untouched));
    EXPECT_FALSE(
        Physics::Raycast({{0, 20, 0}, {0, 1, 0}}, Physics::kInfinity, Layers::kAll, untouched));
    EXPECT_EQ(untouched.distance, -1) << "a miss leaves the hit alone";
}

TEST_F(RaycastTest, SwitchedOffCollidersAreNotHit) {
    GameObject* upper = StaticBox("Upper", {0, 5, 0}, {1, 1, 1});
    GameObject* lower = StaticBox("Lower", {0, 2, 0}, {1, 1, 1});
    RaycastHit hit;

    // Switching a collider or its object off or on has to show in the very next query, without a
    // frame. Only the destruction further down is followed by one.
    upper->GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kDownFromAbove, hit));
    EXPECT_EQ(hit.gameObject, lower);

    upper->GetComponent<Collider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(kDownFromAbove, hit));
    EXPECT_EQ(hit.gameObject, upper);

    upper->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(kDownFromAbove, hit));
    EXPECT_EQ(hit.gameObject, lower);

    world.Destroy(lower);
    world.Frame();
    EXPECT_FALSE(Physics::Raycast(kDownFromAbove, hit));
}

TEST_F(RaycastTest, SeesWhereTransformsAndFieldsAreNowAndCanSkipTriggers) {
    GameObject* block = StaticBox("Block", {30, 5, 0}, {1, 1, 1});
    // Lets a frame pass with the block in its first place, so the query must notice the later move
    // and resize by itself.
    world.Frame();
    block->transform().SetPosition({0, 5, 0});
    // Four high around y = 5 puts the top at 5 + 4 / 2 = 7.
    block->GetComponent<BoxCollider>()->size = {1, 4, 1};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDownFromAbove, hit));
    EXPECT_NEAR(hit.point.y, 7.0f, 1e-3f);

    // Triggers are hit by default; a caller has to ask for them to be ignored.
    block->GetComponent<Collider>()->isTrigger = true;
    EXPECT_TRUE(Physics::Raycast(kDownFromAbove, hit));
    EXPECT_FALSE(Physics::Raycast(kDownFromAbove, Physics::kInfinity, Layers::kAll, hit,
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(RaycastTest, ReportsWhichColliderOfACompoundBodyWasHit) {
    GameObject* car = Place("Car", {0, 5, 0}, "Car");
    auto* body = car->AddComponent<Rigidbody>();
    body->useGravity = false;
    car->AddComponent<BoxCollider>()->size = {4, 1, 2};
    // A child without a Rigidbody belongs to the car's body, so a hit on it names the roof as
    // object but the car's body as rigidbody. Its top is at 5 + 1 + 0.5 = 6.5.
    GameObject* roof = world.CreateObject("Roof", &car->transform());
    roof->layer = Layers::NameToLayer("Block");
    roof->transform().SetLocalPosition({1, 1, 0});
    roof->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{1, 20, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.gameObject, roof);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);

    // The mask is tested against each collider's own layer, not the body's: the ray passes through
    // the roof on "Block" and stops at the car's top, 5.5.
    ASSERT_TRUE(
        Physics::Raycast({{1, 20, 0}, {0, -1, 0}}, Physics::kInfinity, Layers::Mask({"Car"}), hit));
    EXPECT_EQ(hit.gameObject, car);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

using OverlapTest = PhysicsTest;

// A sphere of radius 10 swept straight up over 1 unit from the origin, on layer "Car".
TEST_F(OverlapTest, SweptSphereFindsEverythingWithinReachOnTheAskedLayer) {
    // The capsule reaches 10 sideways and, with the sweep, up to y = 11.
    const Vector3 centre{0, 0, 0};
    GameObject* inside = &Body("Inside", {0, 0.5f, 0}, 1, "Car")->gameObject();
    GameObject* near = &Body("Near", {5, 0, 0}, 1, "Car")->gameObject();
    GameObject* edge = StaticBox("Edge", {10.4f, 0, 0}, {1, 1, 1}, "Car");      // reaches in to 9.9
    // Its underside is at 11.2 - 0.5 = 10.7, within the capsule's 11 but beyond a plain sphere's
    // 10.
    GameObject* above = &Body("Above", {0, 11.2f, 0}, 1, "Car")->gameObject();  // only the sweep
    // Starts at 10.6 - 0.5 = 10.1, just out of reach.
    GameObject* outside = &Body("Outside", {10.6f, 0, 0}, 1, "Car")->gameObject();
    GameObject* otherLayer = &Body("OtherLayer", {5, 0, 0}, 1, "Default")->gameObject();
    GameObject* hugeAround = StaticBox("Hangar", {0, 0, 0}, {40, 40, 40}, "Car");
    hugeAround->GetComponent<Collider>()->isTrigger = true;

    std::vector<Collider*> found =
        Physics::OverlapCapsule(centre, centre + kVectorUp * 1.0f, 10.0f, Layers::Mask({"Car"}));
    EXPECT_TRUE(Contains(found, inside));
    EXPECT_TRUE(Contains(found, near));
    EXPECT_TRUE(Contains(found, edge));
    EXPECT_TRUE(Contains(found, above));
    EXPECT_TRUE(Contains(found, hugeAround)) << "a shape wholly around the capsule touches it too";
    EXPECT_FALSE(Contains(found, outside));
    EXPECT_FALSE(Contains(found, otherLayer));
    EXPECT_EQ(found.size(), 5u) << "each collider once";

    // The same radius without the sweep loses "Above", and ignoring triggers loses the hangar.
    std::vector<Collider*> sphere = Physics::OverlapSphere(centre, 10.0f, Layers::Mask({"Car"}),
                                                           QueryTriggerInteraction::Ignore);
    EXPECT_FALSE(Contains(sphere, above));
    EXPECT_FALSE(Contains(sphere, hugeAround));
    EXPECT_TRUE(Contains(sphere, inside));
}

TEST_F(OverlapTest, AnswersNothingForBadInput) {
    Body("Ball", {0, 0, 0});
    // A negative or NaN radius gives an empty list, while zero is valid and acts as a point.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, std::nanf("")).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.0f).size(), 1u) << "a point inside the ball";
}

}  // namespace
}  // namespace engine::testing
