// Objects' and components' lifetime in the engine: creation, Awake, destroy requests and the
// teardown that runs them at the frame's end (or at once), and lookup by name or tag.
#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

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

void Engine::BeginBuild() {
    ++buildDepth_;
}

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
    if (tweens_) {
        tweens_->ForgetTarget(c);
    }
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
        if (tweens_) {
            tweens_->ForgetTarget(doomed[i]);
        }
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
        for (auto* list :
             {&components_, &updaters_, &lateUpdaters_, &pendingStart_, &startBatch_}) {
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
    std::vector<Scene*> scenes;
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (Scene* scene = doomed[i]->scene_) {
            doomed[i]->releaseSlot_ = i;
            if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
                scenes.push_back(scene);
            }
        }
    }
    std::vector<std::unique_ptr<GameObject>> released(doomed.size());
    for (Scene* scene : scenes) {
        scene->ReleaseMarked(released);
    }
    // Links among objects freed together go in one pass; one by one, freeing N siblings would
    // cost N squared.
    for (const std::unique_ptr<GameObject>& object : released) {
        if (object) {
            object->transform().UnlinkFreedTogether([](const Transform& other) {
                return other.gameObject().releaseSlot_ != GameObject::kNotReleasing;
            });
        }
    }
    // Newest first, as they were doomed in reverse: a child goes before its parent.
    for (auto it = released.rbegin(); it != released.rend(); ++it) {
        it->reset();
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

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

}  // namespace engine
