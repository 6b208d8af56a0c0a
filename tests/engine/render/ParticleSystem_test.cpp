/*
 * Plays a particle system, steps whole engine frames of 1/120 s and checks the count, age, motion
 * and look of its particles. The fixture builds a system that stays idle until a test plays it,
 * with one speed, no gravity and no spread, so results can be worked out by hand. Settings are
 * changed before Play, because the burst is made inside that call.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        Random::InitState(7);
        GameObject* object = world.CreateObject("Glass");
        object->transform().SetPosition({1, 2, 3});
        // A system made inactive so its settings are in place before it first plays.
        object->SetActive(false);
        system = object->AddComponent<ParticleSystem>();
        // Otherwise switching the object on below would start the system before a test had changed
        // its settings.
        system->playOnAwake = false;
        system->burstCount = 12;
        system->lifetime = 0.5f;
        system->startSpeedMin = system->startSpeedMax = 2;
        system->gravity = 0;
        system->spread = 0;
        system->startColor = Color(1, 0, 0, 1);
        system->endColor = Color(0, 0, 1, 0);
        system->startSize = 0.4f;
        system->endSize = 0;
        object->SetActive(true);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame();
        }
    }

    Engine world;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, BurstFliesAgesAndDiesOut) {
    Step(3);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->particles().empty());

    system->Play();
    EXPECT_TRUE(system->isPlaying());
    // The burst is there as soon as Play returns, before a frame has run.
    ASSERT_EQ(system->particles().size(), 12u);
    Step(30);  // 0.25 s: halfway through their lives
    ASSERT_EQ(system->particles().size(), 12u);
    // Height starts at the object's 2, so 2 + 2 * 0.25 = 2.5; size runs from 0.4 to 0 and is 0.2
    // halfway.
    for (const Particle& p : system->particles()) {
        EXPECT_NEAR(p.age, 0.25f, 1e-4f);
        EXPECT_NEAR(p.position.y, 2.5f, 1e-3f);  // straight up at 2 units/s
        EXPECT_NEAR(p.size, 0.2f, 1e-4f);
        EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    }
    EXPECT_TRUE(system->isPlaying());
    // A life of 0.5 s is 60 frames; 30 + 31 = 61 goes one past it, so rounding in the ages cannot
    // matter.
    Step(31);
    EXPECT_TRUE(system->particles().empty());
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, DirectionsStayInTheConeAndStartsInTheShape) {
    system->transform().SetEulerAngles({0, 0, -90});  // up axis turned towards +X
    system->spread = 30;
    system->shapeRadius = 0.5f;
    system->burstCount = 200;
    system->gravity = 2;
    system->Play();
    const Vector3 axis = system->transform().up();
    for (const Particle& p : system->particles()) {
        EXPECT_LE(glm::distance(p.position, Vector3(1, 2, 3)), 0.5f + 1e-4f);
        // Measured from the axis, so a spread of 30 allows a cone up to 60 degrees across.
        float angle = std::acos(glm::dot(glm::normalize(p.velocity), axis)) * math::kRad2Deg;
        EXPECT_LE(angle, 30.0f + 1e-2f);
    }
    // A copy, since stepping changes the particle. 12 frames are 0.1 s, and gravity pulls along
    // the world's y although the system is turned.
    const Vector3 before = system->particles()[0].velocity;
    Step(12);
    EXPECT_NEAR(system->particles()[0].velocity.y - before.y, -2 * 9.81f * 0.1f, 1e-3f);
}

TEST_F(ParticleSystemTest, LoopBurstsAgainUntilStopped) {
    system->loop = true;
    system->duration = 0.25f;
    system->lifetime = 1;
    system->Play();
    // 0.25 s is 30 frames, so frame 31 is past the second burst and 12 + 12 particles live.
    Step(31);
    EXPECT_EQ(system->particles().size(), 24u);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    // The first burst is now 121 frames old, just over its 1 s; the second is about 0.75 s old.
    Step(90);  // past the first burst's life, short of the second's
    EXPECT_EQ(system->particles().size(), 12u);
    system->Stop(true);
    EXPECT_TRUE(system->particles().empty());
}

TEST_F(ParticleSystemTest, BurstsStopAtTheMostParticlesOneSystemKeeps) {
    system->burstCount = 2147483647;  // a typo in a level file: 3 GB of particles
    system->Play();
    EXPECT_EQ(system->particles().size(), static_cast<std::size_t>(ParticleSystem::kMaxParticles));

    system->Stop(true);
    system->burstCount = 4000;
    system->loop = true;
    system->duration = 0.01f;  // a burst every frame
    // No particle dies during the five frames, so the limit must hold over the sum of bursts, not
    // just within one.
    system->lifetime = 1000;
    system->Play();
    Step(5);
    EXPECT_EQ(system->particles().size(), static_cast<std::size_t>(ParticleSystem::kMaxParticles));
}

TEST(ParticleSystemAwakeTest, PlaysWhenSwitchedOnIfAsked) {
    Engine world;
    GameObject* object = world.CreateObject("Sparks");
    object->SetActive(false);
    // Relies on the default of playOnAwake, which the fixture above switches off.
    auto* sparks = object->AddComponent<ParticleSystem>();
    EXPECT_FALSE(sparks->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_EQ(sparks->particles().size(), static_cast<std::size_t>(sparks->burstCount));
}

}  // namespace
}  // namespace engine
