/*
 * Casts rays at colliders and works back from the hit distance to where their surface lies. One
 * test builds a shape per case, aims a ray at the origin and compares the surface's distance from
 * it; the other shrinks a block to nothing and back. No frame runs between a change of scale and
 * the ray, so the query itself has to see the new transform.
 */
#include "engine/physics/Collider.h"

#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using ColliderTest = PhysicsTest;

// Each shape sits at the origin; a ray comes in along `from` -> origin and meets its surface.
TEST_F(ColliderTest, ShapesSitWhereTheirFieldsScaleAndTurnPutThem) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        Vector3 from;
        float surface;  // distance of the surface from the origin along the ray
    };
    // Scale acts on a box's center as well as its size: in the first case the center at 1 moves to
    // 2 and the height of 1 becomes 2, putting the top at 3. Turned by 90 degrees, the box of
    // length 4 stands upright and reaches 2.
    const Case cases[] = {
        {"box offset and scaled",
         [](GameObject& o) {
             o.transform().SetLocalScale({1, 2, 1});
             auto* box = o.AddComponent<BoxCollider>();
             box->size = {2, 1, 1};
             box->center = {0, 1, 0};
         },
         {0, 10, 0},
         3.0f},
        {"box turned",
         [](GameObject& o) {
             o.transform().SetEulerAngles({0, 0, 90});
             o.AddComponent<BoxCollider>()->size = {4, 1, 1};
         },
         {0, 10, 0},
         2.0f},
        {"sphere takes the largest scale",
         [](GameObject& o) {
             o.transform().SetLocalScale({1, 3, 1});
             o.AddComponent<SphereCollider>();
         },
         {10, 0, 0},
         1.5f},
        {"upright capsule, caps included",
         [](GameObject& o) {
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->height = 4;
         },
         {0, 10, 0},
         2.0f},
        {"capsule along x",
         [](GameObject& o) {
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->height = 4;
             capsule->direction = 0;
         },
         {10, 0, 0},
         2.0f},
        {"capsule along x, from above",
         [](GameObject& o) {
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->height = 4;
             capsule->radius = 0.75f;
             capsule->direction = 0;
         },
         {0, 10, 0},
         0.75f},
        {"capsule along z, stretched",
         [](GameObject& o) {
             o.transform().SetLocalScale({1, 1, 2});
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->direction = 2;
         },
         {0, 0, -10},
         2.0f},
    };
    for (const Case& c : cases) {
        GameObject* shape = world.CreateObject(c.name);
        c.build(*shape);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.from, -glm::normalize(c.from)}, hit)) << c.name;
        // The rays start 10 from the origin, so a hit at distance 7 means a surface at 3.
        EXPECT_NEAR(glm::length(c.from) - hit.distance, c.surface, 2e-3f) << c.name;
        world.Destroy(shape);
        world.Frame();
    }
}

TEST_F(ColliderTest, FollowsItsObjectsScaleAsItGrowsFromNothing) {
    GameObject* block = StaticBox("Block", {0, 0, 0}, {1, 1, 1});
    block->transform().SetLocalScale({0, 0, 0});  // a block scaling in from nothing
    RaycastHit hit;
    // A reach of 9.5 from y 10 ends at 0.5, short of the origin where the shrunken block sits.
    EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, 9.5f, Layers::kAll, hit));
    block->transform().SetLocalScale({1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
