#pragma once
// A burst particle effect simulated on the CPU in world space; the renderer draws particles().
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float size = 1;
    Color color;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    /// Particles emitted at once by each burst.
    int burstCount = 20;
    /// Most particles one system keeps alive: a burst beyond it emits only up to it, so a huge
    /// burst count or a fast loop of long-lived particles cannot eat the memory.
    static constexpr int kMaxParticles = 10000;
    /// Seconds each particle lives.
    float lifetime = 1.0f;
    float startSpeedMin = 2.0f;
    float startSpeedMax = 4.0f;
    /// Half-angle in degrees of the cone of start directions around the object's up axis
    /// (180 sends particles every way).
    float spread = 30.0f;
    /// Multiple of 9.81 m/s² pulling particles down the world's Y axis.
    float gravity = 1.0f;
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    /// Particles start at random points within this distance of the object.
    float shapeRadius = 0.0f;
    bool playOnAwake = true;
    /// A looping system bursts again every `duration` seconds until stopped.
    bool loop = false;
    float duration = 1.0f;

    /// Emits a burst now and keeps playing (a playing system restarts its burst clock).
    void Play();
    /// Stops emitting; the particles in flight live out their lifetime unless `clear`.
    void Stop(bool clear = false);
    /// Emitting, or (not looping) still showing particles of its last burst.
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Every particle system that exists, in creation order.
    static const std::vector<ParticleSystem*>& allSystems();

    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);
    Vector3 RandomDirection() const;
    void Simulate(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float burstClock_ = 0;

public:
    template <class F>
    static void Fields(F& f) {
        f("burstCount", &ParticleSystem::burstCount);
        f("lifetime", &ParticleSystem::lifetime);
        f("startSpeedMin", &ParticleSystem::startSpeedMin);
        f("startSpeedMax", &ParticleSystem::startSpeedMax);
        f("spread", &ParticleSystem::spread);
        f("gravity", &ParticleSystem::gravity);
        f("startSize", &ParticleSystem::startSize);
        f("endSize", &ParticleSystem::endSize);
        f("startColor", &ParticleSystem::startColor);
        f("endColor", &ParticleSystem::endColor);
        f("shapeRadius", &ParticleSystem::shapeRadius);
        f("playOnAwake", &ParticleSystem::playOnAwake);
        f("loop", &ParticleSystem::loop);
        f("duration", &ParticleSystem::duration);
    }
};

}  // namespace engine
