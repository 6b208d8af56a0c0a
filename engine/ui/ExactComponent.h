#pragma once
// Component lookup by exact type, for the final UI types that layout and hit tests look up on
// every element many times a frame: a type comparison is much cheaper than a dynamic_cast.
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* FindExactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "only a final type can be matched exactly");
    for (const auto& component : object.components()) {
        const Component& held = *component;
        if (typeid(held) == typeid(T)) {
            return static_cast<T*>(component.get());
        }
    }
    return nullptr;
}

}  // namespace engine
