// Trigger pairs: which collider pairs with a trigger among them began to overlap, and the
// OnTriggerEnter calls for them once the frame's steps are done.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

/// Calls OnTriggerEnter(other) on every component of the collider's object, and of its body's
/// object when the body sits higher up. A handler may switch anything off or destroy it.
void Notify(Collider& self, Collider& other) {
    std::vector<GameObject*> objects{&self.gameObject()};
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != objects[0]) {
        objects.push_back(&body->gameObject());
    }
    std::vector<Ref<Component>> listeners;
    for (GameObject* object : objects) {
        for (const auto& component : object->components()) {
            listeners.emplace_back(component.get());
        }
    }
    const Ref<Collider> otherRef(&other);
    for (const Ref<Component>& listener : listeners) {
        if (!otherRef) {
            return;
        }
        if (Component* component = listener.get()) {
            component->OnTriggerEnter(other);
        }
    }
}

}  // namespace

Collider* PhysicsState::ColliderAt(const btCollisionObject* object, int childIndex) {
    const auto* entry =
        object ? static_cast<const PhysicsEntry*>(object->getUserPointer()) : nullptr;
    if (!entry) {
        return nullptr;
    }
    if (!entry->isBody) {
        return static_cast<const ColliderEntry*>(entry)->collider;
    }
    const auto& children = static_cast<const BodyEntry*>(entry)->children;
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) {
        return children[static_cast<std::size_t>(childIndex)]->collider;
    }
    return children.size() == 1 ? children.front()->collider : nullptr;
}

void PhysicsState::CollectTriggerPairs() {
    std::unordered_set<PairKey, PairHash> now;
    const int manifolds = triggersInWorld_ > 0 ? dispatcher_->getNumManifolds() : 0;
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const auto* entry0 = static_cast<const PhysicsEntry*>(object0->getUserPointer());
        const auto* entry1 = static_cast<const PhysicsEntry*>(object1->getUserPointer());
        if (!entry0 || !entry1 || !(entry0->trigger || entry1->trigger)) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > 0.0f) {
                continue;
            }
            Collider* a = ColliderAt(object0, point.m_index0);
            Collider* b = ColliderAt(object1, point.m_index1);
            if (!a || !b) {
                continue;
            }
            const std::uint64_t idA = a->instanceId();
            const std::uint64_t idB = b->instanceId();
            const PairKey key = idA < idB ? PairKey{idA, idB} : PairKey{idB, idA};
            if (now.insert(key).second && !overlapping_.contains(key)) {
                enters_.emplace_back(a, b);
            }
        }
    }
    overlapping_.swap(now);
}

void PhysicsState::DispatchTriggerEnters() {
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> enters;
    enters.swap(enters_);
    for (auto& [a, b] : enters) {
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
            continue;
        }
        Notify(*a, *b);
        // Both sides hear of the contact even when the first side's handler switched one off.
        if (a && b) {
            Notify(*b, *a);
        }
    }
}

}  // namespace engine::detail
