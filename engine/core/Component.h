#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle hooks; see Engine.h for
// the order within a frame.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enabling runs OnEnable (on an awake component of an active object); disabling runs
    /// OnDisable. Routines keep running either way.
    void SetEnabled(bool value);
    /// Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    /// Starts a timed sequence owned by this component; its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that keeps these as they are is dropped from the engine's update passes the
    // first time they run, so the frame walks only the components that have per-frame work.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;

    /// Brings OnEnable/OnDisable in line with enabled, awake and the object's activity.
    void RefreshLive();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyPending_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

}  // namespace engine
