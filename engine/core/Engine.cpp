#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

/// Counts a pass that walks the component lists by index, also when a callback throws.
struct WalkScope {
    explicit WalkScope(int& depth) : depth_(depth) { ++depth_; }
    ~WalkScope() { --depth_; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    int& depth_;
};
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      activeScene_(std::make_unique<Scene>()),
      persistentScene_(std::make_unique<Scene>()),
      tweens_(std::make_unique<TweenRunner>()),
      startTime_(std::chrono::steady_clock::now()),
      previous_(g_current) {
    persistentScene_->name = "DontDestroyOnLoad";
    g_current = this;
}

Engine::~Engine() {
    DestroyEverything();
    tweens_.reset();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    if (!g_current) {
        throw std::logic_error("no engine is running");
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

double Engine::realtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime_).count();
}

// Frame ---------------------------------------------------------------------------------------

void Engine::Frame() {
    auto workStart = std::chrono::steady_clock::now();
    AdvanceTime();
    if (pendingScene_ >= 0) {
        PerformSceneLoad();
    }
    for (EngineSystem* system : systems_) {
        system->Input();
    }
    RunStarts();
    clock_.physicsAccumulator += clock_.deltaTime;
    constexpr double kFixedStep = 0.02;
    while (clock_.physicsAccumulator >= kFixedStep - 1e-9) {
        clock_.physicsAccumulator -= kFixedStep;
        for (EngineSystem* system : systems_) {
            system->FixedStep(static_cast<float>(kFixedStep));
        }
    }
    for (EngineSystem* system : systems_) {
        system->AfterPhysics();
    }
    RunUpdates(false);
    routines_.ResumeDue(clock_.time, clock_.unscaledTime, clock_.frameCount);
    tweens_->Advance(static_cast<float>(clock_.deltaTime),
                     static_cast<float>(clock_.unscaledDeltaTime), clock_.frameCount);
    RunUpdates(true);
    FlushDestroyed();
    for (EngineSystem* system : systems_) {
        system->Render();
    }
    lastFrameWork_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
}

void Engine::AdvanceTime() {
    auto now = std::chrono::steady_clock::now();
    double frameTime;
    if (nextFrameTime_) {
        frameTime = std::max(0.0, *std::exchange(nextFrameTime_, std::nullopt));
    } else if (options_.fixedDeltaTime > 0) {
        frameTime = options_.fixedDeltaTime;
    } else {
        frameTime = firstFrame_ ? 0.0 : std::chrono::duration<double>(now - lastFrameStart_).count();
    }
    firstFrame_ = false;
    lastFrameStart_ = now;
    frameTime = std::min(frameTime, kMaxFrameTime);
    clock_.unscaledDeltaTime = frameTime;
    clock_.deltaTime = frameTime * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += frameTime;
    ++clock_.frameCount;
}

void Engine::RunStarts() {
    // Components created by a Start are started in the same pass, so repeat until none waits.
    // Both lists are members so that steady frames, where only inactive components wait,
    // reuse their storage instead of allocating.
    WalkScope walk(walkingComponents_);
    while (!pendingStart_.empty()) {
        startBatch_.clear();
        startBatch_.swap(pendingStart_);
        bool anyStarted = false;
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            if (c == nullptr || c->destroyPending_ || c->started_) {
                continue;
            }
            if (!c->live_) {
                pendingStart_.push_back(c);  // waits for its activation
                continue;
            }
            c->started_ = true;
            anyStarted = true;
            c->Start();
        }
        startBatch_.clear();
        if (!anyStarted) {
            break;
        }
        std::erase(pendingStart_, nullptr);
        // Those still waiting and those created during this pass go on in creation order.
        if (!pendingStart_.empty()) {
            std::stable_sort(
                pendingStart_.begin(), pendingStart_.end(),
                [](Component* a, Component* b) { return a->instanceId() < b->instanceId(); });
        }
    }
}

void Engine::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    bool dropped = false;
    {
        WalkScope walk(walkingComponents_);
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            if (c == nullptr || !c->live_ || !c->started_) {
                continue;
            }
            if (late) {
                c->LateUpdate();
                if (!c->hasLateUpdate_) {
                    list[i] = nullptr;
                    dropped = true;
                }
            } else {
                c->Update();
                if (!c->hasUpdate_) {
                    list[i] = nullptr;
                    dropped = true;
                }
            }
        }
    }
    if (dropped && walkingComponents_ == 0) {
        std::erase(list, nullptr);
    }
}

// Objects --------------------------------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(name);
    GameObject* object = owned.get();
    Scene* scene = parent ? parent->gameObject().scene() : activeScene_.get();
    object->awakeAllowed_ = buildDepth_ == 0;
    scene->Adopt(std::move(owned));
    if (parent) {
        object->transform().SetParent(parent, false);
    }
    return object;
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild(const std::vector<GameObject*>& roots) {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) {
        return;
    }
    for (GameObject* root : roots) {
        AwakeSubtree(*root);
    }
}

void Engine::AwakeSubtree(GameObject& root) {
    root.awakeAllowed_ = true;
    // Activity is asked again for each component: an Awake may switch the object off.
    for (std::size_t i = 0; i < root.components_.size() && root.activeInHierarchy(); ++i) {
        Component* c = root.components_[i].get();
        if (!c->awoken_ && !c->destroyPending_) {
            c->awoken_ = true;
            c->Awake();
            c->RefreshLive();
        }
    }
    for (std::size_t i = 0; i < root.transform().children().size(); ++i) {
        AwakeSubtree(root.transform().children()[i]->gameObject());
    }
}

void Engine::RegisterComponent(Component* component) {
    components_.push_back(component);
    updaters_.push_back(component);
    lateUpdaters_.push_back(component);
    pendingStart_.push_back(component);
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_ || !object->IsAlive()) {
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_ || !component->IsAlive()) {
        return;
    }
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    std::vector<GameObject*> doomed;
    TearDownObjects({object}, doomed);
    ReleaseObjects(doomed);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    MoveSubtreeToScene(&object->transform().root()->gameObject(), persistentScene_.get());
}

void Engine::MoveSubtreeToScene(GameObject* root, Scene* scene) {
    if (root->scene_ == scene || root->scene_ == nullptr) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        if (o->scene_ != scene) {
            scene->Adopt(o->scene_->Release(o));
        }
    }
}

void Engine::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform().children()) {
        CollectSubtree(&child->gameObject(), out);
    }
}

void Engine::DisableForTeardown(Component* c) {
    if (c->IsAlive() && c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
}

void Engine::TearDownComponent(Component* c) {
    if (!c->IsAlive()) {
        return;
    }
    DisableForTeardown(c);
    routines_.StopOwnedBy(c);
    if (c->awoken_) {
        c->OnDestroy();
    }
    tweens_->KillTarget(c);
    c->MarkDead();
    componentsDirty_ = true;
}

void Engine::TearDownObjects(const std::vector<GameObject*>& roots,
                             std::vector<GameObject*>& doomed) {
    const std::size_t first = doomed.size();
    for (GameObject* root : roots) {
        if (root->IsAlive()) {
            MarkSubtreeDoomed(root, doomed);
        }
    }
    // Everything that goes is disabled before anything is destroyed, so an OnDestroy sees the
    // rest already switched off. By index: callbacks may add components.
    for (std::size_t i = first; i < doomed.size(); ++i) {
        for (std::size_t k = 0; k < doomed[i]->components_.size(); ++k) {
            DisableForTeardown(doomed[i]->components_[k].get());
        }
    }
    for (std::size_t i = first; i < doomed.size(); ++i) {
        for (std::size_t k = 0; k < doomed[i]->components_.size(); ++k) {
            TearDownComponent(doomed[i]->components_[k].get());
        }
    }
    for (std::size_t i = first; i < doomed.size(); ++i) {
        tweens_->KillTarget(doomed[i]);
        doomed[i]->MarkDead();
    }
    // Detach each root so a surviving former parent no longer lists it; children go with it.
    for (GameObject* root : roots) {
        if (!root->IsAlive() && root->scene_) {
            root->transform().SetParent(nullptr, true);
        }
    }
}

void Engine::MarkSubtreeDoomed(GameObject* object, std::vector<GameObject*>& doomed) {
    if (object->doomed_) {
        return;  // a root that lies under another root of the same batch
    }
    object->doomed_ = true;
    object->destroyPending_ = true;
    for (auto& c : object->components_) {
        c->destroyPending_ = true;
    }
    doomed.push_back(object);
    for (Transform* child : object->transform().children()) {
        MarkSubtreeDoomed(&child->gameObject(), doomed);
    }
}

void Engine::DropDeadComponents() {
    if (!componentsDirty_) {
        return;
    }
    auto dead = [](Component* c) { return c == nullptr || !c->IsAlive(); };
    if (walkingComponents_ > 0) {
        // A pass is walking these lists by index: blank the entries, the frame's end drops them.
        for (auto* list : {&components_, &updaters_, &lateUpdaters_, &pendingStart_, &startBatch_}) {
            std::replace_if(list->begin(), list->end(), dead, nullptr);
        }
        return;
    }
    std::erase_if(components_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(pendingStart_, dead);
    componentsDirty_ = false;
}

void Engine::ReleaseObjects(std::vector<GameObject*>& doomed) {
    // Components must leave the engine's lists, and destroy requests for what goes now must
    // leave the queues, while they still exist.
    DropDeadComponents();
    std::erase_if(destroyQueue_, [](GameObject* o) { return !o->IsAlive(); });
    std::erase_if(componentDestroyQueue_, [](Component* c) { return !c->IsAlive(); });
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        if (Scene* scene = (*it)->scene_) {
            scene->Release(*it).reset();
        }
    }
    doomed.clear();
}

void Engine::FlushDestroyed() {
    // Destroy calls made by OnDisable/OnDestroy are honoured in the same flush.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            TearDownComponent(c);
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        std::vector<GameObject*> doomed;
        TearDownObjects(objects, doomed);
        DropDeadComponents();
        for (Component* c : components) {
            // A component whose object went in the same flush is freed with its object.
            GameObject& owner = c->gameObject();
            if (owner.IsAlive()) {
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            }
        }
        ReleaseObjects(doomed);
    }
    DropDeadComponents();
}

void Engine::DestroyEverything() {
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        DestroySceneObjects(*scene);
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    pendingStart_.clear();
}

void Engine::DestroySceneObjects(Scene& scene) {
    // Until the scene is empty: OnDestroy may create objects.
    std::vector<GameObject*> doomed;
    while (!scene.objects().empty()) {
        std::vector<GameObject*> roots;
        for (const auto& o : scene.objects()) {
            if (o->IsAlive() && o->transform().parent() == nullptr) {
                roots.push_back(o.get());
            }
        }
        if (roots.empty()) {
            break;  // nothing reachable is left; the scene frees the rest
        }
        TearDownObjects(roots, doomed);
        ReleaseObjects(doomed);
    }
}

GameObject* Engine::FindObject(std::string_view name) const {
    if (GameObject* o = activeScene_->Find(name)) {
        return o;
    }
    return persistentScene_->Find(name);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (const auto& o : scene->objects()) {
            if (o->tag == tag && o->IsAlive() && !o->destroyPending_ && o->activeInHierarchy()) {
                return o.get();
            }
        }
    }
    return nullptr;
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// Scenes ---------------------------------------------------------------------------------------

void Engine::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list (" +
                   std::to_string(buildList_.size()) + " scenes)");
        return;
    }
    pendingScene_ = buildIndex;
}

void Engine::PerformSceneLoad() {
    const int index = pendingScene_;
    pendingScene_ = -1;
    // Everything of the old scene goes first: OnDisable and OnDestroy run now.
    DestroySceneObjects(*activeScene_);
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(index)];
    activeScene_->name = entry.name;
    activeScene_->buildIndex = index;
    if (sceneBuilder_) {
        try {
            sceneBuilder_(entry);
        } catch (const std::exception& error) {
            fatalError_ = error.what();
            Log::Error(fatalError_);
            return;
        }
    }
    Log::Info("scene loaded: " + entry.name + " (build index " + std::to_string(index) + ")");
    sceneLoaded_.Raise(SceneInfo{entry.name, index});
}

// SceneManager ---------------------------------------------------------------------------------

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestSceneLoad(buildIndex); }

void SceneManager::LoadScene(const std::string& sceneName) {
    int index = BuildIndexOf(sceneName);
    if (index < 0) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded because it is not in the build list");
        return;
    }
    Engine::Current().RequestSceneLoad(index);
}

int SceneManager::BuildIndexOf(const std::string& sceneName) {
    const auto& list = Engine::Current().buildList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == sceneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SceneInfo SceneManager::GetActiveScene() {
    Scene& scene = Engine::Current().activeScene();
    return {scene.name, scene.buildIndex};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().buildList().size());
}

Event<SceneInfo>& SceneManager::sceneLoaded() { return Engine::Current().sceneLoaded(); }

// Time -----------------------------------------------------------------------------------------

float Time::deltaTime() { return static_cast<float>(Engine::Current().clock().deltaTime); }
float Time::unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().clock().unscaledDeltaTime);
}
float Time::time() { return static_cast<float>(Engine::Current().clock().time); }
double Time::timeAsDouble() { return Engine::Current().clock().time; }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().clock().unscaledTime); }
double Time::unscaledTimeAsDouble() { return Engine::Current().clock().unscaledTime; }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return Engine::Current().clock().frameCount; }
float Time::fixedDeltaTime() { return 0.02f; }
double Time::realtimeSinceStartup() { return Engine::Current().realtimeSinceStartup(); }

}  // namespace engine
