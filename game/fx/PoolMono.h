#pragma once
// A pool of scene components of one type, all copies of one object template. Elements are made
// in advance, handed out by switching their object on and given back by switching it off; the
// pool never destroys an element and never shrinks. Free means not active in the hierarchy,
// read from the objects each time.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/fx/ShortTypeName.h"

namespace Velmora::UI::FX {

template <class T>
class PoolMono {
public:
    PoolMono(engine::ObjectTemplate prefab, int count) : prefab_(std::move(prefab)) {
        CreatePool(prefab_, count, nullptr);
    }
    PoolMono(engine::ObjectTemplate prefab, int count, engine::Transform* container)
        : prefab_(std::move(prefab)), container_(container ? &container->gameObject() : nullptr) {
        CreatePool(prefab_, count, this->container());
    }

    bool autoExpand() const { return autoExpand_; }
    void SetAutoExpand(bool value) { autoExpand_ = value; }
    const engine::ObjectTemplate& prefab() const { return prefab_; }
    /// The parent of every element; null for a pool without one (or once it has gone).
    engine::Transform* container() const { return container_ ? &container_->transform() : nullptr; }

    /// Takes the earliest created free element.
    bool HasFreeElement(T*& element) {
        Prune();
        for (const engine::Ref<T>& candidate : pool) {
            if (IsFree(*candidate)) {
                candidate->gameObject().SetActive(true);
                element = candidate.get();
                return true;
            }
        }
        element = nullptr;
        return false;
    }

    T* GetFreeElement() {
        T* element = nullptr;
        if (HasFreeElement(element)) {
            return element;
        }
        if (autoExpand_) {
            return CreateObject(prefab_, container(), true);
        }
        throw std::runtime_error(
            "The pool of type " + ShortTypeName<T>() +
            " is empty. Current elements number is: " + std::to_string(pool.size()));
    }

    /// Takes every free element (even more than `count`), then makes the missing ones.
    std::vector<T*> GetFreeElements(int count) {
        std::vector<T*> taken;
        Prune();
        for (const engine::Ref<T>& candidate : pool) {
            if (IsFree(*candidate)) {
                candidate->gameObject().SetActive(true);
                taken.push_back(candidate.get());
            }
        }
        const int found = static_cast<int>(taken.size());
        if (found < count && !autoExpand_) {
            throw std::runtime_error("Pool of type " + ShortTypeName<T>() +
                                     " doesn't have so much free elements. Only " +
                                     std::to_string(found) + "/" + std::to_string(count));
        }
        for (int i = found; i < count; ++i) {
            T* made = CreateObject(prefab_, container(), false);
            made->gameObject().SetActive(true);
            taken.push_back(made);
        }
        return taken;
    }

    /// A new array: changing it leaves the pool alone.
    std::vector<T*> GetAllElements() {
        Prune();
        std::vector<T*> all;
        all.reserve(pool.size());
        for (const engine::Ref<T>& element : pool) {
            all.push_back(element.get());
        }
        return all;
    }

    std::vector<T*> GetAllActiveElements() {
        Prune();
        std::vector<T*> active;
        for (const engine::Ref<T>& element : pool) {
            if (!IsFree(*element)) {
                active.push_back(element.get());
            }
        }
        return active;
    }

    int GetFreeElementsCount() {
        Prune();
        return static_cast<int>(
            std::count_if(pool.begin(), pool.end(),
                          [](const engine::Ref<T>& element) { return IsFree(*element); }));
    }

protected:
    /// Every element the pool has made, in creation order.
    std::vector<engine::Ref<T>> pool;

private:
    static bool IsFree(const T& element) { return !element.gameObject().activeInHierarchy(); }

    void CreatePool(const engine::ObjectTemplate& prefab, int count, engine::Transform* container) {
        pool.clear();
        for (int i = 0; i < count; ++i) {
            CreateObject(prefab, container, false);
        }
    }

    T* CreateObject(const engine::ObjectTemplate& prefab, engine::Transform* container,
                    bool isActiveByDefault) {
        engine::GameObject* copy = prefab ? engine::Instantiate(prefab, container) : nullptr;
        T* element = copy ? copy->GetComponent<T>() : nullptr;
        if (!element) {
            if (copy) {
                engine::Destroy(copy);
            }
            throw std::runtime_error("The pool of type " + ShortTypeName<T>() +
                                     " has no template with a " + ShortTypeName<T>() +
                                     " on its root to copy");
        }
        copy->SetActive(isActiveByDefault);
        pool.emplace_back(element);
        return element;
    }

    /// Elements are never destroyed by the pool; one destroyed from outside (or with its
    /// container) is dropped instead of being handed out.
    void Prune() {
        std::erase_if(pool, [](const engine::Ref<T>& element) {
            return !element || element->gameObject().destroyPending();
        });
    }

    engine::ObjectTemplate prefab_;
    engine::Ref<engine::GameObject> container_;
    bool autoExpand_ = false;
};

}  // namespace Velmora::UI::FX
