// Bringing Bullet in line with the scene: colliders and bodies that sat still for a while are
// passed over cheaply, and every kind of change to them must still reach the physics world.
#include <functional>
#include <optional>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using SyncTest = PhysicsTest;

const Ray kDown{{0, 20, 0}, {0, -1, 0}};

struct Hit {
    float top;              // where the ray meets the box
    const char* bodyOwner;  // the object of the body the box belongs to, or null
};

/// Top -> Holder -> Box (a unit box 5 up). Carried: Holder is a kinematic body from the start,
/// so the box is part of its shape.
struct Stack {
    GameObject* top;
    GameObject* holder;
    GameObject* box;
};

TEST_F(SyncTest, ChangesAfterASpellOfStillnessAreAllPickedUp) {
    struct Case {
        const char* name;
        bool carried;
        std::function<void(Engine&, Stack&)> change;
        std::optional<Hit> hit;  // none: the ray (ignoring triggers) meets nothing
    };
    auto boxOf = [](Stack& s) { return s.box->GetComponent<BoxCollider>(); };
    const Case cases[] = {
        {"moved by hand", false,
         [](Engine&, Stack& s) {
             s.box->transform().SetPosition({0, 7, 0});
         },
         Hit{7.5f, nullptr}},
        {"parent moved", false,
         [](Engine&, Stack& s) {
             s.holder->transform().SetLocalPosition({0, 2, 0});
         },
         Hit{7.5f, nullptr}},
        {"scale of an ancestor changed", false,
         [](Engine&, Stack& s) {
             s.top->transform().SetLocalScale({1, 2, 1});
         },
         Hit{11.0f, nullptr}},
        {"geometry changed", false,
         [&](Engine&, Stack& s) {
             boxOf(s)->size = {1, 3, 1};
         },
         Hit{6.5f, nullptr}},
        {"switched to trigger", false, [&](Engine&, Stack& s) { boxOf(s)->isTrigger = true; },
         std::nullopt},
        {"carried: geometry changed", true,
         [&](Engine&, Stack& s) {
             boxOf(s)->size = {1, 3, 1};
         },
         Hit{6.5f, "Holder"}},
        {"carried: moved within its body", true,
         [](Engine&, Stack& s) {
             s.box->transform().SetLocalPosition({0, 7, 0});
         },
         Hit{7.5f, "Holder"}},
        {"carried: scale above the body changed", true,
         [](Engine&, Stack& s) {
             s.top->transform().SetLocalScale({1, 2, 1});
         },
         Hit{11.0f, "Holder"}},
        {"carried: switched to trigger", true,
         [&](Engine&, Stack& s) { boxOf(s)->isTrigger = true; }, std::nullopt},
        {"carried: its body removed", true,
         [](Engine& w, Stack& s) {
             w.Destroy(s.holder->GetComponent<Rigidbody>());
             w.Frame();
         },
         Hit{5.5f, nullptr}},
    };
    for (const Case& c : cases) {
        Stack s;
        s.top = world.CreateObject("Top");
        s.holder = world.CreateObject("Holder", &s.top->transform());
        s.box = world.CreateObject("Box", &s.holder->transform());
        s.box->transform().SetLocalPosition({0, 5, 0});
        s.box->AddComponent<BoxCollider>();
        if (c.carried) {
            s.holder->AddComponent<Rigidbody>()->isKinematic = true;
        }
        Run(0.1f);  // long enough for every entry to have been looked at more than once

        c.change(world, s);
        RaycastHit hit;
        const bool met = Physics::Raycast(kDown, Physics::kInfinity, Layers::kAll, hit,
                                          QueryTriggerInteraction::Ignore);
        ASSERT_EQ(met, c.hit.has_value()) << c.name;
        if (met) {
            EXPECT_EQ(hit.gameObject, s.box) << c.name;
            EXPECT_NEAR(hit.point.y, c.hit->top, 1e-3f) << c.name;
            EXPECT_EQ(hit.rigidbody ? hit.rigidbody->gameObject().name : "(none)",
                      c.hit->bodyOwner ? c.hit->bodyOwner : "(none)")
                << c.name;
        }
        world.Destroy(s.top);
        world.Frame();
    }
}

class EnterCount : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// A static trigger inside a static wall hears nothing until it moves with a body: whether it
// does depends on finding the body above it, though neither of them moved.
TEST_F(SyncTest, ATriggerFindsTheBodyItNowMovesWith) {
    struct Case {
        const char* name;
        std::function<void(GameObject& holder, GameObject& sensor, GameObject& carrier)> change;
    };
    const Case cases[] = {
        {"body added above it",
         [](GameObject& holder, GameObject&, GameObject&) {
             holder.AddComponent<Rigidbody>()->isKinematic = true;
         }},
        {"reparented under a body",
         [](GameObject&, GameObject& sensor, GameObject& carrier) {
             sensor.transform().SetParent(&carrier.transform());
         }},
    };
    for (const Case& c : cases) {
        GameObject* wall = StaticBox("Wall", {0, 0, 0}, {4, 4, 4});
        GameObject* holder = world.CreateObject("Holder");
        GameObject* sensor = world.CreateObject("Sensor", &holder->transform());
        sensor->AddComponent<BoxCollider>()->isTrigger = true;
        auto* heard = sensor->AddComponent<EnterCount>();
        GameObject* carrier = Place("Carrier", {10, 0, 0}, "Default");
        carrier->AddComponent<Rigidbody>()->isKinematic = true;
        Run(0.1f);
        ASSERT_EQ(heard->enters, 0) << c.name;

        c.change(*holder, *sensor, *carrier);
        Run(0.1f);
        EXPECT_EQ(heard->enters, 1) << c.name;
        world.Destroy(wall);
        world.Destroy(holder);
        world.Destroy(carrier);
        world.Frame();
    }
}

// A ball asleep on the ground under a plain Stand: each change must reach its Bullet body.
TEST_F(SyncTest, ASleepingBodyStillFollowsChangesOfItsTransform) {
    struct Case {
        const char* name;
        std::function<void(GameObject& stand, GameObject& ball, GameObject& shelf)> change;
        float top;  // of the ball, where the ray meets it
    };
    const Case cases[] = {
        {"moved by hand",
         [](GameObject&, GameObject& ball, GameObject&) {
             ball.transform().SetPosition({0, 3, 0});
         },
         3.5f},
        {"parent moved",
         [](GameObject& stand, GameObject&, GameObject&) {
             stand.transform().SetLocalPosition({0, 2, 0});
         },
         3.0f},
        {"parent scaled",
         [](GameObject& stand, GameObject&, GameObject&) {
             stand.transform().SetLocalScale({2, 2, 2});
         },
         2.0f},
        {"reparented, local values kept",
         [](GameObject&, GameObject& ball, GameObject& shelf) {
             ball.transform().SetParent(&shelf.transform(), false);
         },
         5.0f},
    };
    Ground();
    for (const Case& c : cases) {
        GameObject* stand = Place("Stand", {0, 0, 0}, "Default");
        GameObject* shelf = Place("Shelf", {0, 4, 0}, "Default");
        Rigidbody* ball = Body("Ball", {0, 0.5f, 0});
        ball->transform().SetParent(&stand->transform());
        Run(4.0f);
        ASSERT_TRUE(ball->IsSleeping()) << c.name;

        c.change(*stand, ball->gameObject(), *shelf);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(kDown, hit)) << c.name;
        EXPECT_EQ(hit.rigidbody, ball) << c.name;
        EXPECT_NEAR(hit.point.y, c.top, 1e-3f) << c.name;
        world.Destroy(stand);
        world.Destroy(shelf);
        world.Frame();
    }
}

}  // namespace
}  // namespace engine::testing
