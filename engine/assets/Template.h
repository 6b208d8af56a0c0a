#pragma once
// Object templates: stored object descriptions that scene objects are instantiated from.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/JsonFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

/// A parsed template file. Each instantiation builds the objects anew from this JSON, which
/// only the builder reads: the document is held by pointer so that the many headers naming a
/// template do not pull in the JSON library.
struct Template {
    std::string resourcePath;          // "UI/BlockButton"
    std::string file;                  // where it was read from, for error messages
    std::shared_ptr<const Json> json;  // the root object description
};

using ObjectTemplate = std::shared_ptr<const Template>;

/// A template made from a description in memory (tests, tools); `file` names it in errors
/// and defaults to the resource path.
ObjectTemplate TemplateFromJson(Json description, std::string resourcePath, std::string file = {});

/// Builds the template's hierarchy under `parent` (null: scene root) with the local placement
/// the template stores, binds its references and runs Awake/OnEnable at once. On bad data it
/// logs the error, builds nothing and returns null.
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
/// Same, placed at a world position and rotation.
GameObject* Instantiate(const ObjectTemplate& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
/// Same, but throws AssetError instead of logging (the loader and --validate use this).
GameObject* InstantiateOrThrow(const ObjectTemplate& original, Transform* parent = nullptr);
GameObject* InstantiateOrThrow(const ObjectTemplate& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr);

namespace detail {
/// Instantiates only when the root carries the wanted component; otherwise logs and builds
/// nothing, so none of the template's code has run.
GameObject* InstantiateRequiring(const ObjectTemplate& original, Transform* parent,
                                 const std::function<bool(const GameObject&)>& hasComponent,
                                 const std::string& componentName);
std::string ComponentNameOf(const std::type_info& type);
}  // namespace detail

/// Instantiates a template whose root carries a T and returns that component (null, with a
/// logged error, when the data is bad or the root has no T).
template <class T>
T* InstantiateComponent(const ObjectTemplate& original, Transform* parent = nullptr) {
    GameObject* root = detail::InstantiateRequiring(
        original, parent,
        [](const GameObject& object) { return object.GetComponent<T>() != nullptr; },
        detail::ComponentNameOf(typeid(T)));
    return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace engine
