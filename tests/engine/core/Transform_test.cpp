// Placement: parenting, the Euler convention and conversions between local and world space.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace math = engine::math;

namespace {

// The tolerance is absolute and applies to each component, so callers working with larger numbers
// or angles pass a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are initialised in order of declaration, so world must stay above the two references,
// which point into objects it owns. Both objects start as roots; each test does its own parenting.
struct Placement : ::testing::Test {
    Engine world;
    Transform& parent = world.CreateObject("parent")->transform();
    Transform& child = world.CreateObject("child")->transform();

    void SetUp() override {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 2, 3});
    }
};

TEST_F(Placement, ParentingKeepsTheWorldPlacementWhenAsked) {
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {1, 2, 3});
    ExpectNear(child.lossyScale(), {1, 1, 1});
    ExpectNear(child.forward(), {0, 0, 1});
    // The parent's scale of 2 is undone in the child's local scale, 2 * 0.5 = 1, which keeps its
    // world scale.
    ExpectNear(child.localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &child);
}

TEST_F(Placement, ParentingWithoutKeepingCarriesTheLocalValuesIntoTheParentsFrame) {
    // Step by step: (1, 2, 3) scaled by 2 is (2, 4, 6), the quarter turn about up makes it (6, 4,
    // -2), and the parent's position moves it to (16, 4, -2).
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {1, 2, 3});
    // Parent turned 90 degrees about up (local +z goes to world +x), scaled 2, at x = 10.
    ExpectNear(child.position(), {10 + 2 * 3, 4, -2});
    ExpectNear(child.forward(), {1, 0, 0});

    // Leaving the parent with the placement kept turns the old world position into the new local
    // one.
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), {16, 4, -2});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(Placement, WorldSettersGoThroughTheParent) {
    child.SetParent(&parent, false);
    child.SetPosition({0, 1, 0});
    ExpectNear(child.position(), {0, 1, 0});
    child.SetRotation(math::Euler({0, 0, 0}));
    ExpectNear(child.forward(), {0, 0, 1});
    // The parent is turned by 90 degrees, so the child needs -90 locally to face world forward,
    // and that reads back as 270.
    ExpectNear(child.localEulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(Placement, TransformPointAndInverseAreARoundTrip) {
    child.SetParent(&parent, false);
    child.SetLocalEulerAngles({30, -45, 10});
    // An uneven scale under a rotation makes the order of steps matter: an inverse that undid them
    // in the wrong order would not return to p.
    child.SetLocalScale({1, 3, 0.5f});
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, -2, 3), Vector3(-7, 0.5f, 100)}) {
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p, 1e-3f);
        ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p, 1e-3f);
    }
    ExpectNear(child.TransformPoint({0, 0, 0}), child.position());
    // (0, 0, 1) is scaled to 2, turned to world x and added to the parent's 10, which gives 12.
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
}

// The cached world placement never goes stale ------------------------------------------------

// The world placement worked out from scratch up the chain, as a reference for the cache.
engine::Matrix4 ChainMatrix(const Transform& t) {
    // Scale is applied to a point first, then rotation, then translation, and the parents'
    // matrices multiply from the left. The recursion ends at a transform without a parent.
    engine::Matrix4 local = glm::translate(engine::Matrix4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(engine::Matrix4(1.0f), t.localScale());
    return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}

// Rotations are multiplied on their own instead of being taken out of ChainMatrix, whose uneven
// and negative scales would distort them.
Quaternion ChainRotation(const Transform& t) {
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// Twelve objects go through 3000 random changes and reparentings, and after each step one random
// object is compared with the chain. The seed is fixed, so a failing step number can be reached
// again.
TEST(WorldCache, AgreesWithTheChainAfterEveryKindOfChange) {
    Engine world;
    std::mt19937 random(11);
    // Gives an index from 0 to n - 1, both included.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto number = [&] { return std::uniform_real_distribution<float>(-3, 3)(random); };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(world.CreateObject("object"));
    }
    for (int step = 0; step < 3000; ++step) {
        Transform& t = objects[static_cast<std::size_t>(pick(12))]->transform();
        switch (pick(7)) {
            case 0:
                t.SetLocalPosition({number(), number(), number()});
                break;
            case 1:
                t.SetLocalEulerAngles({number() * 60, number() * 60, number() * 60});
                break;
            case 2:
                // x and z range from -3 to 3, so mirrored and very flat objects occur as well.
                t.SetLocalScale({number(), 1.5f, number()});
                break;
            case 3:
                t.SetPosition({number(), number(), number()});
                break;
            case 4:
                t.SetRotation(math::Euler({number() * 60, 0, number() * 60}));
                break;
            case 5: {
                Transform& other = objects[static_cast<std::size_t>(pick(12))]->transform();
                // Hanging t below itself or one of its own descendants would close a loop, and the
                // recursion in ChainMatrix would never end. Such picks detach t instead.
                if (&other != &t && !other.IsChildOf(t)) {
                    t.SetParent(&other, pick(2) == 0);
                } else {
                    t.SetParent(nullptr, pick(2) == 0);
                }
                break;
            }
            default:
                break;  // only read
        }
        // Read a random object (so some caches are filled and others stay stale), then check.
        Transform& probe = objects[static_cast<std::size_t>(pick(12))]->transform();
        // These comparisons are exact, without tolerance. The transform must therefore do the same
        // operations in the same order as the reference; a formula that is only mathematically
        // equal could differ in the last bit and fail.
        ASSERT_EQ(probe.localToWorldMatrix(), ChainMatrix(probe)) << "step " << step;
        ASSERT_EQ(probe.rotation(), ChainRotation(probe)) << "step " << step;
        ASSERT_EQ(probe.worldToLocalMatrix(), glm::inverse(ChainMatrix(probe))) << "step " << step;
    }
}

TEST(WorldCache, ChildrenOfADestroyedParentAreBackInTheirOwnFrame) {
    Engine world;
    GameObject* parent = world.CreateObject("parent");
    Transform& child = world.CreateObject("child", &parent->transform())->transform();
    parent->transform().SetLocalPosition({5, 0, 0});
    child.SetLocalPosition({1, 0, 0});
    // This read also fills the child's cache with x = 5 + 1 = 6. Leaving the parent without
    // keeping the placement must discard it, and the local x = 1 becomes the world value.
    ExpectNear(child.position(), {6, 0, 0});
    child.SetParent(nullptr, false);
    ExpectNear(child.position(), {1, 0, 0});
}

// World stamp ------------------------------------------------------------------------------------

// grandparent -> parent -> watched -> below, and a sibling of the watched transform.
struct Stamped {
    // The declaration order matters: each transform is created under one declared above it, and
    // world comes before them all.
    Engine world;
    Transform& grandparent = world.CreateObject("grandparent")->transform();
    Transform& parent = world.CreateObject("parent", &grandparent)->transform();
    Transform& watched = world.CreateObject("watched", &parent)->transform();
    Transform& below = world.CreateObject("below", &watched)->transform();
    Transform& sibling = world.CreateObject("sibling", &parent)->transform();
    Transform& elsewhere = world.CreateObject("elsewhere")->transform();
};

TEST(WorldStamp, ChangesAfterEveryChangeOfTheWorldPlacementEvenWhenRepeated) {
    struct Case {
        const char* name;
        std::function<void(Stamped&)> change;
    };
    const Case cases[] = {
        {"own position",
         [](Stamped& s) {
             s.watched.SetLocalPosition({1, 2, 3});
         }},
        {"own world rotation",
         [](Stamped& s) {
             s.watched.SetRotation(math::Euler({0, 30, 0}));
         }},
        {"own scale",
         [](Stamped& s) {
             s.watched.SetLocalScale({2, 2, 2});
         }},
        {"parent moved",
         [](Stamped& s) {
             s.parent.SetPosition({0, 5, 0});
         }},
        {"grandparent turned",
         [](Stamped& s) {
             s.grandparent.SetLocalEulerAngles({0, 0, 45});
         }},
        {"grandparent scaled",
         [](Stamped& s) {
             s.grandparent.SetLocalScale({1, 3, 1});
         }},
        // Each round moves it somewhere new: setting the same parent again changes nothing.
        {"reparented, world kept",
         [](Stamped& s) {
             // The stamp must change here although the world placement is meant to stay the same:
             // a new parent counts as a change in itself.
             s.watched.SetParent(s.watched.parent() == &s.parent ? &s.elsewhere : &s.parent);
         }},
        {"parent reparented",
         [](Stamped& s) { s.parent.SetParent(s.parent.parent() ? nullptr : &s.grandparent); }},
        {"unparented",
         [](Stamped& s) { s.watched.SetParent(s.watched.parent() ? nullptr : &s.parent, false); }},
        {"same value set again",
         [](Stamped& s) {
             // Setting a value counts even when it equals the old one, so a new stamp means that
             // the placement may have changed, not that it did.
             s.watched.SetLocalPosition({0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        // A fresh hierarchy for each case keeps the parents and values left by one case out of the
        // next.
        Stamped s;
        s.grandparent.SetLocalPosition({4, 0, 0});
        // First watched on a stale chain, then again after each change: a change made while
        // the cache is stale bumps nothing, so watching must leave the cache valid.
        for (int round = 0; round < 3; ++round) {
            // The stamp is taken anew in each round, so every repetition has to change it again,
            // not just the first.
            const std::uint64_t before = s.watched.WatchWorld();
            c.change(s);
            EXPECT_NE(s.watched.WatchWorld(), before) << c.name << ", round " << round;
        }
    }
}

TEST(WorldStamp, ChangesWhenTheParentIsDestroyed) {
    Engine world;
    Transform& watched = world.CreateObject("watched")->transform();
    // This Transform is built directly on the heap, so the test owns it and can destroy it at a
    // chosen moment without waiting for a frame to end.
    auto parent = std::make_unique<Transform>(*world.CreateObject("owner"));
    watched.SetParent(parent.get(), false);
    parent->SetLocalPosition({3, 0, 0});
    const std::uint64_t before = watched.WatchWorld();
    // The destructor must detach the watched transform and change its stamp. Its own local
    // position was never set, so it falls back from x = 3 to the origin.
    parent.reset();
    EXPECT_NE(watched.WatchWorld(), before);
    ExpectNear(watched.position(), {0, 0, 0});
}

TEST(WorldStamp, StaysWhileNothingAboveOrAtTheTransformChanges) {
    Stamped s;
    // Below this line only a descendant, a sibling and a new child of the grandparent change, and
    // the placement is read a few times. None of it affects the watched transform, so none of it
    // may change the stamp.
    const std::uint64_t before = s.watched.WatchWorld();
    s.below.SetLocalPosition({1, 0, 0});
    s.sibling.SetLocalScale({2, 2, 2});
    s.elsewhere.SetParent(&s.grandparent);
    (void)s.watched.position();
    (void)s.watched.localToWorldMatrix();
    (void)s.below.lossyScale();
    EXPECT_EQ(s.watched.WatchWorld(), before);
    EXPECT_NE(before, 0u);
}

// Euler convention -------------------------------------------------------------------------------

TEST(Euler, AppliedZThenXThenY) {
    const Vector3 angles(20, 40, 70);
    auto about = [](float degrees, Vector3 axis) {
        return glm::angleAxis(degrees * math::kDeg2Rad, axis);
    };
    // In a quaternion product the rightmost factor acts on the vector first, so this reads as z,
    // then x, then y.
    Quaternion byHand =
        about(angles.y, {0, 1, 0}) * about(angles.x, {1, 0, 0}) * about(angles.z, {0, 0, 1});
    // Three axes fix the whole rotation. Comparing the turned vectors also avoids a false failure,
    // since q and -q are the same rotation with different components.
    for (const Vector3& v : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
        ExpectNear(math::Euler(angles) * v, byHand * v);
    }
}

TEST(Euler, AxesOfSingleTurns) {
    struct Case {
        Vector3 euler;
        Vector3 forward, up;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{45, 0, 0}, {0, -s, s}, {0, s, s}},  // positive x tilts the view down
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // x first, then y
    };
    // The last row shows the order: x turns forward to straight down and up to +z, then y leaves
    // the downward vector alone and carries +z to +x. With y first, up would end elsewhere.
    for (const Case& c : cases) {
        SCOPED_TRACE(math::ToString(c.euler));
        Quaternion q = math::Euler(c.euler);
        ExpectNear(q * engine::kVectorForward, c.forward);
        ExpectNear(q * engine::kVectorUp, c.up);
    }
}

TEST(Euler, ReadBackLiesInZeroTo360) {
    struct Case {
        Vector3 set, read;
    };
    // x stays within 90 degrees of level in each row (300 is -60), because beyond that the same
    // rotation is also described by another set of three angles and the values read back could
    // differ from those set.
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},        {{0, -90, 0}, {0, 270, 0}},
        {{10, 20, 30}, {10, 20, 30}},      {{80, 190, 359}, {80, 190, 359}},
        {{0, 720 + 45, -360}, {0, 45, 0}}, {{300, 100, 200}, {300, 100, 200}},
    };
    Engine world;
    Transform& t = world.CreateObject("t")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(math::ToString(c.set));
        t.SetLocalEulerAngles(c.set);
        Vector3 read = t.localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
            // The difference is taken around the circle, so a read of 359.999 where 0 is expected
            // is off by 0.001 and not by nearly 360.
            EXPECT_NEAR(math::DeltaAngle(read[i], c.read[i]), 0.0f, 1e-2f);
        }
    }
}

}  // namespace
