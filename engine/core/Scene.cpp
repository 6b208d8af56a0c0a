/*
 * Keeps a scene's objects in one vector and moves their ownership in and out. Adopt and Release
 * keep each object's scene_ in step with its membership, and ReleaseMarked does the same for a
 * batch. Lookups are linear; RootObjects and Find skip objects whose destruction is pending, while
 * Contains still counts them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Defaulted here because destroying the unique_ptrs needs the full GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (o->transform().parent() == nullptr && !o->destroyPending()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& o : objects_) {
        if (o->name == objectName && !o->destroyPending()) {
            return o.get();
        }
    }
    return nullptr;
}

bool Scene::Contains(const GameObject* object) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [object](const auto& o) { return o.get() == object; });
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Set before the move, which leaves object null.
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) {
        return nullptr;
    }
    // Moved out first, since erase would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void Scene::ReleaseMarked(std::vector<std::unique_ptr<GameObject>>& out) {
    std::erase_if(objects_, [&out](std::unique_ptr<GameObject>& o) {
        if (o->releaseSlot_ == GameObject::kNotReleasing) {
            return false;
        }
        o->scene_ = nullptr;
        // Indexing does not grow out, so the caller must size it to cover every slot beforehand.
        out[o->releaseSlot_] = std::move(o);
        return true;
    });
}

}  // namespace engine
