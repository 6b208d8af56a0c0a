#pragma once
// Frame step 8. The tween runner lives in the folder above the core (tweens animate objects and
// components) and installs itself into the engine the first time a tween is made; the engine
// owns it, advances it and tells it when an object goes away, so that no tween outlives its
// target.
namespace engine {

class Object;

class TweenStep {
public:
    virtual ~TweenStep() = default;
    virtual void Advance(float deltaTime, float unscaledDeltaTime, long long frame) = 0;
    virtual void ForgetTarget(const Object* target) = 0;
};

}  // namespace engine
