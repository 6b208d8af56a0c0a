#include "engine/assets/Template.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void RequireTemplate(const ObjectTemplate& original) {
    if (!original) {
        throw AssetError("(no template)", "", "expected a template to instantiate, found none");
    }
}

GameObject* Build(const ObjectTemplate& original, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    RequireTemplate(original);
    ObjectBuilder builder(Engine::Current());
    GameObject& root = builder.BuildTemplate(*original, parent);
    // Placed before Awake, so the template's code sees where it stands.
    if (position) {
        root.transform().SetPosition(*position);
    }
    if (rotation) {
        root.transform().SetRotation(*rotation);
    }
    builder.Commit();
    return &root;
}

GameObject* LogFailure(const AssetError& error) {
    Log::Error(error.what());
    return nullptr;
}

}  // namespace

ObjectTemplate TemplateFromJson(Json description, std::string resourcePath, std::string file) {
    auto made = std::make_shared<Template>();
    made->file = file.empty() ? resourcePath : std::move(file);
    made->resourcePath = std::move(resourcePath);
    made->json = std::move(description);
    return made;
}

GameObject* InstantiateOrThrow(const ObjectTemplate& original, Transform* parent) {
    return Build(original, parent, nullptr, nullptr);
}

GameObject* InstantiateOrThrow(const ObjectTemplate& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    return Build(original, parent, &position, &rotation);
}

GameObject* Instantiate(const ObjectTemplate& original, Transform* parent) {
    try {
        return InstantiateOrThrow(original, parent);
    } catch (const AssetError& error) {
        return LogFailure(error);
    }
}

GameObject* Instantiate(const ObjectTemplate& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    try {
        return InstantiateOrThrow(original, position, rotation, parent);
    } catch (const AssetError& error) {
        return LogFailure(error);
    }
}

namespace detail {

GameObject* InstantiateRequiring(const ObjectTemplate& original, Transform* parent,
                                 const std::function<bool(const GameObject&)>& hasComponent,
                                 const std::string& componentName) {
    try {
        RequireTemplate(original);
        ObjectBuilder builder(Engine::Current());
        GameObject& root = builder.BuildTemplate(*original, parent);
        if (!hasComponent(root)) {
            throw AssetError(
                original->file, "",
                "expected " + WithArticle(componentName) + " component on the template's root");
        }
        builder.Commit();
        return &root;
    } catch (const AssetError& error) {
        return LogFailure(error);
    }
}

std::string ComponentNameOf(const std::type_info& type) {
    return Registry::Instance().NameOf(type);
}

}  // namespace detail
}  // namespace engine
