#pragma once
// The engine instance: scenes, time, systems and the frame loop.
//
// One frame, in this order:
//  1. time            deltaTime = min(frame time, 1/3 s) * timeScale
//  2. scene change    the load requested during the last frame (or the first scene)
//  3. input           systems' Input(): keyboard, UI pointer events, fingers
//  4. Start           every waiting component, in creation order, until none is left
//  5. physics         fixed 0.02 s steps from an accumulator, then trigger callbacks
//  6. Update          every live component, in creation order
//  7. routines        those whose wait is over
//  8. tweens          game-time and unscaled tweens
//  9. LateUpdate
// 10. destruction     OnDisable, OnDestroy, removal of everything destroyed this frame
// 11. render          systems' Render() (windowed only)
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TweenStep.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

/// A service that takes part in the frame: input sources, physics, renderers.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Input() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterPhysics() {}
    virtual void Render() {}
};

struct EngineOptions {
    /// Fixed frame time (headless and tests); zero or less uses the real clock.
    double fixedDeltaTime = 1.0 / 120.0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    /// Runs one whole frame.
    void Frame();

    // Objects --------------------------------------------------------------------------------
    /// A new, awake, active object in the active scene (or under `parent`).
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    /// Destruction takes effect at the end of the frame, with the whole subtree.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Destroys an object and its subtree now, not at the end of the frame. Loaders use it to
    /// take back a build that failed half-way; game code uses Destroy.
    void DestroyImmediate(GameObject* object);
    /// Moves a root object (and its subtree) into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* object);
    /// While building (templates, scenes) components are not awoken; EndBuild awakes the
    /// built roots object by object in pre-order.
    void BeginBuild();
    void EndBuild(const std::vector<GameObject*>& roots);
    bool building() const { return buildDepth_ > 0; }
    /// Awake then OnEnable for each component of each object of the subtree, in pre-order.
    void AwakeSubtree(GameObject& root);

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    /// Finds an object by name in the active scene, then the persistent one.
    GameObject* FindObject(std::string_view name) const;
    /// First object with this tag, or null.
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const;

    // Scenes ----------------------------------------------------------------------------------
    void SetBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    void RequestSceneLoad(int buildIndex);
    bool sceneLoadPending() const { return pendingScene_ >= 0; }
    Event<SceneInfo>& sceneLoaded() { return sceneLoaded_; }
    /// Set when a scene failed to load; the app stops with it.
    const std::string& fatalError() const { return fatalError_; }
    /// Keeps an error (already logged by the caller) that the app stops with after this frame;
    /// the first one is kept.
    void ReportFatalError(const std::string& error);

    // Time ------------------------------------------------------------------------------------
    struct Clock {
        double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0;
        float timeScale = 1;
        long long frameCount = 0;
        double physicsAccumulator = 0;
    };
    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }
    void SetFixedDeltaTime(double dt) { options_.fixedDeltaTime = dt; }
    /// The raw duration of the next frame only, in place of the fixed step or the real clock,
    /// so that a stall (a dragged window, a suspended app) can be replayed. The cap still holds.
    void SetNextFrameTime(double seconds) { nextFrameTime_ = seconds; }
    double realtimeSinceStartup() const;
    /// Time of the frame's work (CPU wall time of the last Frame()).
    double lastFrameWorkSeconds() const { return lastFrameWork_; }

    // Services --------------------------------------------------------------------------------
    void AddSystem(EngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(EngineSystem* system);
    RoutineScheduler& routines() { return routines_; }
    /// Empty until the first tween of this engine; only the tween runner fills it.
    TweenStep* tweenStep() const { return tweens_.get(); }
    void SetTweenStep(std::unique_ptr<TweenStep> step) { tweens_ = std::move(step); }

    /// Every component in creation order (destroyed ones are removed at the frame's end).
    const std::vector<Component*>& allComponents() const { return components_; }

    /// Destroys every object now (clean quit): OnDisable and OnDestroy run.
    void DestroyEverything();

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component* component);
    void AdvanceTime();
    void PerformSceneLoad();
    void RunStarts();
    void RunUpdates(bool late);
    /// Whether the object or one of its parents waits for the frame's deferred destruction.
    static bool InDestroyedSubtree(const GameObject& object);
    void FlushDestroyed();
    void DestroySceneObjects(Scene& scene);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
    /// OnDisable, OnDestroy and death for the subtrees; their objects are appended to `doomed`.
    void TearDownObjects(const std::vector<GameObject*>& roots, std::vector<GameObject*>& doomed);
    void MarkSubtreeDoomed(GameObject* object, std::vector<GameObject*>& doomed);
    void DisableForTeardown(Component* component);
    void TearDownComponent(Component* component);
    void DropDeadComponents();
    /// Frees torn-down objects (children first).
    void ReleaseObjects(std::vector<GameObject*>& doomed);
    void MoveSubtreeToScene(GameObject* root, Scene* scene);

    EngineOptions options_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<Component*> components_;
    // Creation-ordered subsets of components_ that may have per-frame work; see Component.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<EngineSystem*> systems_;
    std::vector<BuildEntry> buildList_;
    SceneBuilder sceneBuilder_;
    Event<SceneInfo> sceneLoaded_;
    int pendingScene_ = -1;
    int buildDepth_ = 0;
    bool componentsDirty_ = false;
    int walkingComponents_ = 0;  // Start and Update passes walk the lists by index
    std::string fatalError_;
    Clock clock_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenStep> tweens_;
    std::chrono::steady_clock::time_point startTime_;
    std::chrono::steady_clock::time_point lastFrameStart_;
    bool firstFrame_ = true;
    std::optional<double> nextFrameTime_;
    double lastFrameWork_ = 0;
    Engine* previous_ = nullptr;
};

template <class T>
T* Engine::FindComponent() const {
    for (Component* c : components_) {
        if (auto* t = dynamic_cast<T*>(c); t && c->IsAlive()) {
            return t;
        }
    }
    return nullptr;
}

// Shorthands for the game's code, acting on the current engine.
inline void Destroy(GameObject* object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
