#pragma once
// Object templates: stored object descriptions that scene objects are instantiated from.
#include <memory>
#include <string>

#include "engine/assets/Json.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

/// A parsed template file. Each instantiation builds the objects anew from this JSON.
struct Template {
    std::string resourcePath;  // "UI/BlockButton"
    std::string file;          // where it was read from, for error messages
    Json json;                 // the root object description
};

using ObjectTemplate = std::shared_ptr<const Template>;

/// Builds the template's hierarchy under `parent` (null: scene root) and runs Awake/OnEnable
/// at once. On bad data it logs the error, builds nothing and returns null.
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
/// Same, but throws AssetError instead of logging (the loader and --validate use this).
GameObject* InstantiateOrThrow(const ObjectTemplate& original, Transform* parent = nullptr);

template <class T>
T* InstantiateComponent(const ObjectTemplate& original, Transform* parent = nullptr);

}  // namespace engine
