/*
 * Drives bodies tied by CharacterJoint through simulated frames and measures how far they drift,
 * turn or get knocked. One test throws a two-bone chain and watches the gap at the knee, one spins
 * a bone against its twist and swing limits, and one sweeps an arm through the place of another to
 * see when bodies of a figure collide. Velocities are set after at least one frame has run with
 * the joint in place, and the tests that loop over cases run a further frame after destroying
 * their objects.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <utility>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using CharacterJointTest = PhysicsTest;

// The bone is parented before its local position is set, so localPosition counts from the parent,
// and a pose given to the parent later carries the child along.
Rigidbody* Bone(Engine& world, const char* name, Transform* parent, const Vector3& localPosition) {
    GameObject* bone = world.CreateObject(name, parent);
    bone->transform().SetLocalPosition(localPosition);
    bone->AddComponent<BoxCollider>()->size = {0.4f, 1.0f, 0.4f};
    return bone->AddComponent<Rigidbody>();
}

// A limp character: built switched off, posed, then switched on and thrown.
TEST_F(CharacterJointTest, ARagdollChainStaysConnectedWhenThrown) {
    Ground();
    GameObject* ragdoll = world.CreateObject("Ragdoll");
    ragdoll->SetActive(false);
    Rigidbody* hips = Bone(world, "Hips", &ragdoll->transform(), {0, 0, 0});
    Rigidbody* leg = Bone(world, "Leg", &hips->transform(), {0, -1.05f, 0});
    auto* knee = leg->gameObject().AddComponent<CharacterJoint>();
    knee->connectedBody = hips;
    // The leg hangs 1.05 below the hips and both boxes are 1 high, so 0.525 up from the leg's
    // centre is the middle of the 0.05 gap between them.
    knee->anchor = {0, 0.525f, 0};
    Run(0.2f);

    hips->transform().SetPosition({2, 4, 0});
    hips->transform().SetEulerAngles({0, 0, 30});
    ragdoll->SetActive(true);
    world.Frame();
    EXPECT_TRUE(knee->isConnected());
    EXPECT_NEAR(glm::distance(hips->transform().position(), Vector3(2, 4, 0)), 0.0f, 0.05f)
        << "starts from the pose it was given";

    // The joint's pivot is kept in hip space from the starting pose; later the same point is
    // worked out from both bones, and any distance between the two results is the joint pulling
    // apart.
    const Vector3 pivotOnHips =
        hips->transform().InverseTransformPoint(leg->transform().TransformPoint(knee->anchor));
    hips->SetVelocity({8, 3, 0});
    hips->SetAngularVelocity({0, 0, 6});
    float worstGap = 0.0f;
    for (int i = 0; i < 150; ++i) {
        world.Frame();
        const Vector3 a = hips->transform().TransformPoint(pivotOnHips);
        const Vector3 b = leg->transform().TransformPoint(knee->anchor);
        worstGap = std::max(worstGap, glm::distance(a, b));
    }
    EXPECT_GT(hips->transform().position().x, 5.0f) << "it was thrown";
    EXPECT_LT(worstGap, 0.1f) << "Bullet lets a joint give a little on impact, no more";
}

// A bone pinned to the world at its centre, spun about one axis with nothing else acting.
TEST_F(CharacterJointTest, LimitsHoldEachAxisToItsOwnRange) {
    struct Case {
        Vector3 spin;    // local axis and sense
        float expected;  // degrees it stops at
    };
    const Case cases[] = {
        {{1, 0, 0}, 20.0f},   // about the swing axis: swing1Limit
        {{0, 0, 1}, 60.0f},   // about the axis normal to both: swing2Limit
        {{0, 1, 0}, 50.0f},   // twisting forward: highTwistLimit
        {{0, -1, 0}, 10.0f},  // twisting back: lowTwistLimit
    };
    for (const Case& c : cases) {
        Rigidbody* bone = Body("Bone", {0, 5, 0});
        bone->useGravity = false;
        auto* joint = bone->gameObject().AddComponent<CharacterJoint>();
        joint->axis = {0, 1, 0};
        joint->swingAxis = {1, 0, 0};
        joint->swing1Limit = 20.0f;
        joint->swing2Limit = 60.0f;
        joint->lowTwistLimit = -10.0f;
        joint->highTwistLimit = 50.0f;
        world.Frame();
        // At 3 radians a second the 60 steps of 0.02 would turn a free, undamped bone about 206
        // degrees, well past the widest limit of 60.
        bone->SetAngularVelocity(c.spin * 3.0f);
        float furthest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            world.Frame();
            const Quaternion q = bone->transform().rotation();
            // For a turn about c.spin the quaternion holds the sine of half the angle along that
            // axis and the cosine in w: 0.5 and 0.866 give 60 degrees. With w positive, a turn the
            // other way comes out negative and cannot raise furthest.
            const float turned =
                2.0f * std::atan2(glm::dot(Vector3(q.x, q.y, q.z), c.spin), q.w) * math::kRad2Deg;
            furthest = std::max(furthest, turned);
        }
        EXPECT_NEAR(furthest, c.expected, 5.0f) << math::ToString(c.spin);
        EXPECT_NEAR(glm::length(bone->transform().position() - Vector3(0, 5, 0)), 0.0f, 0.01f);
        world.Destroy(&bone->gameObject());
        world.Frame();
    }
}

// Two arms on one kinematic hub, the swinging one sweeping through where the other hangs: bodies
// of one figure (tied together by joints that leave collision off) pass each other.
TEST_F(CharacterJointTest, BodiesOfOneFigurePassEachOtherAndOthersCollide) {
    enum class Other { Joined, JoinedWithCollision, Unjoined, JoinedThenLetGo };
    struct Case {
        const char* name;
        Other other;
        bool hit;
    };
    const Case cases[] = {
        {"tied to the same hub", Other::Joined, false},
        {"its joint lets its bodies collide", Other::JoinedWithCollision, true},
        {"free, not tied to anything", Other::Unjoined, true},
        {"its joint switched off after the figure formed", Other::JoinedThenLetGo, true},
    };
    // Without a hub the arm is a free body that stays put, gravity being off, and the joint
    // returned is null.
    auto arm = [this](const char* name, const Vector3& at, Rigidbody* hub) {
        GameObject* object = Place(name, at, "Default");
        object->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        auto* body = object->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0.0f;
        if (!hub) {
            return std::pair<Rigidbody*, CharacterJoint*>(body, nullptr);
        }
        auto* joint = object->AddComponent<CharacterJoint>();
        joint->connectedBody = hub;
        joint->anchor = -at;  // the hub's centre, as the arm lies
        joint->swing1Limit = joint->swing2Limit = 150.0f;
        return std::pair(body, joint);
    };
    for (const Case& c : cases) {
        GameObject* hubObject = Place("Hub", {0, 0, 0}, "Default");
        hubObject->AddComponent<SphereCollider>()->radius = 0.1f;
        auto* hub = hubObject->AddComponent<Rigidbody>();
        hub->isKinematic = true;
        auto [swinging, swingJoint] = arm("Swinging", {1, 0, 0}, hub);
        auto [other, otherJoint] =
            arm("Other", {0, 1, 0}, c.other == Other::Unjoined ? nullptr : hub);
        if (otherJoint) {
            otherJoint->enableCollision = c.other == Other::JoinedWithCollision;
        }
        world.Frame();
        if (c.other == Other::JoinedThenLetGo) {
            // The joint first lives through a frame so that the figure forms; the extra frame then
            // lets the switch-off take hold before the arm moves.
            otherJoint->SetEnabled(false);
            world.Frame();
        }
        swinging->SetVelocity({0, 3, 0});
        float highest = 0.0f;
        // The arm circles the hub at radius 1 and speed 3, so it needs about 0.52 seconds, or 26
        // frames, to reach the other arm's place; 50 leave time to pass it.
        for (int i = 0; i < 50; ++i) {
            world.Frame();
            highest = std::max(highest, swinging->transform().position().y);
        }
        const float knocked = glm::distance(other->transform().position(), Vector3(0, 1, 0));
        if (c.hit) {
            EXPECT_GT(knocked, 0.05f) << c.name;
        } else {
            EXPECT_LT(knocked, 1e-3f) << c.name;
            // Guards against an empty pass, since an arm that stopped short would not have knocked
            // anything either.
            EXPECT_GT(highest, 0.95f) << c.name << ": it swung right through";
        }
        world.Destroy(&swinging->gameObject());
        world.Destroy(&other->gameObject());
        world.Destroy(hubObject);
        world.Frame();
    }
}

}  // namespace
}  // namespace engine::testing
