/*
 * Lets bodies move for a while and compares position, speed and sleep state with figures worked
 * out by hand. Data flows both ways: the simulation writes a moving body's Transform, and a
 * Transform set by a test moves the body in turn. The tests that loop over cases reuse one world,
 * so each case destroys its objects and runs a frame before the next begins.
 */
#include "engine/physics/Rigidbody.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsUnderGravityAndItsTransformFollows) {
    Rigidbody* ball = Body("Ball", {3, 10, -2});
    Run(1.0f);
    const Vector3 p = ball->transform().position();
    // The formula gives 10 - 4.905 = 5.095. Moving in steps of 0.02 s can differ from it by about
    // 9.81 * 0.02 / 2 = 0.098 after one second, so the tolerance is a little wider than that.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, -2.0f, 1e-4f);
    EXPECT_NEAR(ball->velocity().y, -9.81f, 0.05f);

    Ground();
    Run(3.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "comes to rest on the ground";
}

// The parent is turned, scaled and off-centre, so the world-space fall must be converted into the
// parent's space. Written straight into local coordinates, it would show up as drift in x and z.
TEST_F(RigidbodyTest, ABodyUnderATurnedParentFallsStraightDownInTheWorld) {
    GameObject* rig = world.CreateObject("Rig");
    rig->transform().SetPosition({5, 0, 0});
    rig->transform().SetEulerAngles({0, 90, 30});
    rig->transform().SetLocalScale({2, 2, 2});
    GameObject* bone = world.CreateObject("Bone", &rig->transform());
    bone->transform().SetPosition({5, 10, 1});
    // World identity, w first, which cancels the parent's turn.
    bone->transform().SetRotation(Quaternion(1, 0, 0, 0));
    bone->AddComponent<SphereCollider>()->radius = 0.25f;
    bone->AddComponent<Rigidbody>();

    Run(0.5f);
    const Vector3 p = bone->transform().position();
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    EXPECT_NEAR(p.z, 1.0f, 1e-3f);
    EXPECT_LT(p.y, 9.0f);
    const Quaternion r = bone->transform().rotation();
    // A quaternion and its negative are the same rotation, so only the size of w counts.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-4f) << "no spin from falling";
}

struct ForceCase {
    ForceMode mode;
    float push;        // along x
    // Force and Impulse are divided by the mass; Force and Acceleration are multiplied by the step
    // of 0.02. So 100 as a Force gives 100 / 2 * 0.02 = 1, while 4 as an Impulse gives 2.
    float speedAfter;  // mass 2, after one step, no gravity
};

TEST_F(RigidbodyTest, ForceModesChangeSpeedAsTheyShould) {
    const ForceCase cases[] = {
        {ForceMode::Force, 100.0f, 100.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 50.0f, 50.0f * 0.02f},
        {ForceMode::Impulse, 4.0f, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f, 4.0f},
    };
    for (const ForceCase& c : cases) {
        Rigidbody* body = Body("Ball", {0, 0, 0}, 2.0f);
        body->useGravity = false;
        body->AddForce({c.push, 0, 0}, c.mode);
        world.Frame();
        EXPECT_NEAR(body->velocity().x, c.speedAfter, 1e-3f) << static_cast<int>(c.mode);
        // No new push before this frame: a force that lingered would raise the first case from 1
        // to 2.
        world.Frame();
        EXPECT_NEAR(body->velocity().x, c.speedAfter, 1e-3f) << "a force lasts one step";
        world.Destroy(&body->gameObject());
        world.Frame();
    }
}

// The burst: impulse 2 x mass, radius 10, upward modifier 1, from the origin.
TEST_F(RigidbodyTest, ExplosionThrowsBodiesOutAndUpAtTheSameSpeedWhateverTheirMass) {
    struct Case {
        float mass;
        Vector3 position;
        // Falls off linearly with distance: 5 away gives 1.0, 2 away gives 1.6, and at 10 or
        // beyond nothing is left. Mass drops out because the impulse below is scaled by it.
        float speed;  // 2 * (1 - distance / 10)
    };
    const Case cases[] = {
        {1.0f, {5, 0, 0}, 1.0f},     {7.5f, {5, 0, 0}, 1.0f},  {0.2f, {0, 0, -2}, 1.6f},
        {3.0f, {10.5f, 0, 0}, 0.0f}, {3.0f, {0, 0, 10}, 0.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Body("Prop", c.position, c.mass, "Car");
        body->AddExplosionForce(2.0f * c.mass, {0, 0, 0}, 10.0f, 1.0f, ForceMode::Impulse);
        // Read without a frame in between, so the impulse must show at once and gravity has no
        // part in the result.
        const Vector3 v = body->velocity();
        EXPECT_NEAR(glm::length(v), c.speed, 1e-3f) << c.mass;
        // A zero velocity has no direction and cannot be normalised.
        if (c.speed > 0) {
            // The upward modifier lowers the point the push seems to come from by 1, but only for
            // direction; the strength still uses the distance to the real centre. A body at (5, 0,
            // 0) is thrown along (5, 1, 0).
            const Vector3 expected = glm::normalize(c.position - Vector3(0, -1, 0));
            EXPECT_NEAR(glm::dot(glm::normalize(v), expected), 1.0f, 1e-4f);
            EXPECT_GT(v.y, 0.0f) << "thrown upward";
        }
        world.Destroy(&body->gameObject());
        world.Frame();
    }
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    Rigidbody* lift = Body("Lift", {0, 2, 0});
    lift->isKinematic = true;
    lift->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Run(0.5f);
    EXPECT_EQ(lift->transform().position(), Vector3(0, 2, 0));

    // Starts 0.1 above its resting height of 3.0 and gets half a second to settle before the lift
    // moves.
    Rigidbody* rider = Body("Rider", {0, 3.1f, 0});
    Run(0.5f);
    // The last position is 2 + 0.02 * 49 = 2.98, a rise of 0.98. Moving 0.02 per 0.02 s step is
    // the speed of 1 that the lift must report, although only its Transform was set.
    for (int i = 0; i < 50; ++i) {
        lift->transform().SetPosition({0, 2.0f + 0.02f * static_cast<float>(i), 0});
        world.Frame();
    }
    EXPECT_NEAR(rider->transform().position().y, 3.0f + 0.98f, 0.1f) << "carried up";
    EXPECT_NEAR(lift->velocity().y, 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    Rigidbody* ball = Body("Ball", {0, 10, 0});
    // Builds up a fall of about 9.81 * 0.2 = 1.96, which the jump must not reset.
    Run(0.2f);
    ball->transform().SetPosition({20, 50, 0});
    world.Frame();
    EXPECT_NEAR(ball->transform().position().x, 20.0f, 1e-4f);
    EXPECT_GT(ball->transform().position().y, 49.0f);
    EXPECT_LT(ball->velocity().y, -1.5f) << "keeps falling from there";
}

// A ball asleep on the ground whose Transform hangs under a cart: the cart's own motion as a
// body leaves it lying where it is, while moving the cart by hand carries it along.
TEST_F(RigidbodyTest, ASleepingBodyUnderAnotherObjectStaysUnlessMovedByHand) {
    enum class Cart { Still, MovingBody, MovedByHand };
    struct Case {
        const char* name;
        Cart cart;
        float ballX;
        bool asleep;
    };
    const Case cases[] = {
        {"nothing moves", Cart::Still, 0.0f, true},
        {"the cart is a body that drives off", Cart::MovingBody, 0.0f, true},
        {"the cart is moved by hand", Cart::MovedByHand, 5.0f, false},
    };
    Ground();
    for (const Case& c : cases) {
        GameObject* cart = Place("Cart", {0, 3, 0}, "Default");
        Rigidbody* cartBody = nullptr;
        if (c.cart == Cart::MovingBody) {
            cartBody = cart->AddComponent<Rigidbody>();  // no collider: it touches nothing
            cartBody->useGravity = false;
        }
        Rigidbody* ball = Body("Ball", {0, 0.5f, 0});
        ball->transform().SetParent(&cart->transform());
        Run(4.0f);
        // Stops here if the ball is still awake, since the checks below are about a sleeping one.
        ASSERT_TRUE(ball->IsSleeping()) << c.name;
        const Vector3 restingLocal = ball->transform().localPosition();

        if (cartBody) {
            // Takes the cart 3 * 0.5 = 1.5 along x, so a ball wrongly carried with it would end
            // near 1.5 instead of 0.
            cartBody->SetVelocity({3, 0, 0});
        } else if (c.cart == Cart::MovedByHand) {
            cart->transform().SetPosition({5, 3, 0});
        }
        Run(0.5f);
        EXPECT_NEAR(ball->transform().position().x, c.ballX, 1e-3f) << c.name;
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << c.name;
        EXPECT_EQ(ball->IsSleeping(), c.asleep) << c.name;
        if (c.cart == Cart::Still) {
            // Compared exactly, with no tolerance, so even a rounding change from rewriting the
            // resting pose would show.
            EXPECT_EQ(ball->transform().localPosition(), restingLocal) << "left exactly as it was";
        }
        world.Destroy(cart);
        world.Frame();
    }
}

TEST_F(RigidbodyTest, SleepingBodiesFallWhenWhatHeldThemGoesAway) {
    GameObject* shelf = StaticBox("Shelf", {0, 4, 0}, {6, 0.5f, 6});
    Rigidbody* onShelf = Body("OnShelf", {0, 4.75f, 0});
    Ground();
    Run(4.0f);
    ASSERT_TRUE(onShelf->IsSleeping());

    // A sleeping body is left out of the simulation, so losing its support has to wake it or it
    // would hang in the air. The drop of 4.25 takes about 0.93 s, well within the run.
    shelf->GetComponent<Collider>()->SetEnabled(false);
    Run(1.5f);
    EXPECT_NEAR(onShelf->transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, SettingsChangedAtRunTimeTakeEffect) {
    Rigidbody* ball = Body("Ball", {0, 10, 0});
    ball->useGravity = false;
    Run(0.5f);
    EXPECT_NEAR(ball->transform().position().y, 10.0f, 1e-4f);

    ball->useGravity = true;
    // The fall levels off near 9.81 / 20 = 0.49, which lies between the two bounds below.
    ball->drag = 20.0f;
    Run(1.0f);
    EXPECT_GT(ball->velocity().y, -1.0f) << "heavy drag holds the fall back";
    EXPECT_LT(ball->velocity().y, -0.2f);

    ball->SetVelocity({3, 0, 0});
    ball->mass = 10.0f;
    ball->drag = 0.0f;
    ball->useGravity = false;
    world.Frame();
    EXPECT_NEAR(ball->velocity().x, 3.0f, 1e-3f) << "a rebuild keeps the motion";
    // Adds 10 / 10 = 1 to the speed of 3, visible without another frame.
    ball->AddForce({10, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(ball->velocity().x, 4.0f, 1e-3f) << "the new mass counts";
}

}  // namespace
}  // namespace engine::testing
