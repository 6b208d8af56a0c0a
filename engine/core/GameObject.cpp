/*
 * Turns changes to an object's active flag, parent or component list into lifecycle hooks.
 * Attaching, SetActive and reparenting lead to Component::RefreshLive, which compares the wanted
 * state with live_ and calls OnEnable or OnDisable only when they differ. Activity is worked out
 * by walking up the parents, so the old value has to be read before a change and handed along.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the scene, not by their parent; detach them first so the
    // transform destructor never reaches a freed parent.
    while (!transform_.children().empty()) {
        transform_.children().back()->SetParent(nullptr, false);
    }
    transform_.SetParent(nullptr, false);
    // Components die here, while name and transform_ still exist for their destructors.
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    Engine::Current().RegisterComponent(c);
    // During a build, or under an inactive parent, the component is only registered and its Awake
    // comes later. awoken_ is set before the call, so an Awake that toggles the object cannot run
    // twice.
    if (awakeAllowed_ && !Engine::Current().building() && activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        c->RefreshLive();
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    // Under an inactive parent this is false before and after, so no hook runs; the flag still
    // counts once the parent becomes active.
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    OnHierarchyActivityChanged(wasActive);
}

void GameObject::OnHierarchyActivityChanged(bool wasActiveInHierarchy) {
    bool isActive = activeInHierarchy();
    if (wasActiveInHierarchy == isActive || !awakeAllowed_) {
        return;
    }
    // Runs before the OnDisable calls, which cannot start new routines here because StartRoutine
    // already sees the object as inactive.
    if (!isActive) {
        StopRoutinesInSubtree();
    }
    RefreshLiveInSubtree();
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    Transform* parent = transform_.parent();
    // The scene move precedes the activity change, so hooks run after it. Detaching to no parent
    // requests no move.
    if (parent && scene_ && parent->gameObject().scene_ && parent->gameObject().scene_ != scene_ &&
        Engine::HasCurrent()) {
        Engine::Current().MoveSubtreeToScene(this, parent->gameObject().scene_);
    }
    OnHierarchyActivityChanged(wasActiveInHierarchy);
}

void GameObject::RefreshLiveInSubtree() {
    // Indexed, with the size read again each turn, because an Awake may attach components and
    // reallocate the list.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) {
            continue;
        }
        // Asked again for each component: an Awake may switch the object off.
        if (activeInHierarchy() && !c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        c->RefreshLive();
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->gameObject().RefreshLiveInSubtree();
    }
}

void GameObject::StopRoutinesInSubtree() {
    for (auto& c : components_) {
        c->StopAllRoutines();
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().StopRoutinesInSubtree();
    }
}

// Component ------------------------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // Before Awake this only records the wish, since RefreshLive also needs awoken_.
    enabled_ = value;
    RefreshLive();
}

void Component::RefreshLive() {
    bool shouldBeLive = enabled_ && awoken_ && !destroyPending_ && owner_->activeInHierarchy();
    if (shouldBeLive == live_) {
        return;
    }
    // Stored before the hook: an OnEnable that disables its own component re-enters here, finds
    // live_ true and gets its OnDisable.
    live_ = shouldBeLive;
    if (live_) {
        OnEnable();
    } else {
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine on an object that is off or going away would never be stopped by it (or would
    // outlive its component), so it does not start at all.
    if (destroyPending_ || !IsAlive() || !owner_->activeInHierarchy()) {
        Log::Error("A timed sequence cannot start on '" + owner_->name +
                   "' because the object is inactive or being destroyed");
        return RoutineHandle(RoutineScheduler::Finished());
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopOwnedBy(this);
}

}  // namespace engine
