/*
 * Runs a burst particle effect on the CPU. Play emits one burst; each Update then ages and moves
 * the particles, drops the expired ones and, for a looping system, emits again once the burst
 * clock reaches `duration`. Simulation comes before emission, so a looped burst keeps age zero
 * until the next Update. emitting_ says whether bursts may still follow, while playing_ outlasts
 * it until the particles are gone, unless Stop clears both at once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/InstanceList.h"

namespace engine {
namespace {
constexpr float kStandardGravity = 9.81f;
}

ParticleSystem::ParticleSystem() {
    InstanceList<ParticleSystem>::Add(this);
}

ParticleSystem::~ParticleSystem() {
    InstanceList<ParticleSystem>::Remove(this);
}

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() {
    return InstanceList<ParticleSystem>::All();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

// Particles in flight are kept, so a repeated Play adds a burst on top of them.
void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    burstClock_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

Vector3 ParticleSystem::RandomDirection() const {
    // Uniform over the cone's cap: cos of the angle from the axis is uniform in [cos spread, 1].
    const float halfAngle = std::clamp(spread, 0.0f, 180.0f) * math::kDeg2Rad;
    // A spread of 30 draws from about 0.866 to 1; 180 draws from -1 to 1, the whole sphere.
    const float cosTheta = Random::Range(std::cos(halfAngle), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Range(0.0f, 360.0f) * math::kDeg2Rad;
    Vector3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    return transform().rotation() * local;
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    // With 9990 particles alive, a burst of 20 is cut to 10; at the limit the loop does not run.
    count = std::min(count, kMaxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 offset(0);
        if (shapeRadius > 0) {
            // A random direction scaled by the cube root of a uniform value fills the ball evenly.
            Vector3 any(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                        Random::Range(-1.0f, 1.0f));
            float length = glm::length(any);
            if (length > 1e-6f) {
                offset = any / length * shapeRadius * std::cbrt(Random::value());
            }
        }
        p.position = origin + offset;
        p.velocity = RandomDirection() * Random::Range(startSpeedMin, startSpeedMax);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    const Vector3 pull(0, -kStandardGravity * gravity, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first, so the position step already uses the new speed.
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
        // A lifetime of zero or less avoids the division here, and the erase below removes the
        // particle.
        const float t = lifetime > 0 ? p.age / lifetime : 1.0f;
        p.size = math::Lerp(startSize, endSize, t);
        p.color = Color::Lerp(startColor, endColor, t);
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    Simulate(dt);
    if (emitting_ && loop) {
        burstClock_ += dt;
        if (duration > 0 && burstClock_ >= duration) {
            // Keeping the remainder stops the rhythm from drifting: a clock of 1.05 with a
            // duration of 1 restarts at 0.05. A frame spanning several durations still emits one
            // burst.
            burstClock_ = std::fmod(burstClock_, duration);
            Emit(burstCount);
        }
    }
    if (emitting_ && !loop) {
        emitting_ = false;  // a single burst has been emitted by Play
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

}  // namespace engine
