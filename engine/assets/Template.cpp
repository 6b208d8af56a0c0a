#include "engine/assets/Template.h"

#include <algorithm>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Json.h"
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

// A template's code may instantiate templates while it wakes up, so builds nest. Real content
// nests a handful deep; a template that reaches itself through its fields would nest until the
// stack overflows, so past this depth the whole nest is refused.
constexpr std::size_t kMaxNestedInstantiations = 32;
// Files of the instantiations in progress, outermost first.
std::vector<std::string> nestedInstantiations;
bool nestRefused = false;

// The innermost loop of the nest: from the last time the innermost file was entered before.
std::string DescribeNest() {
    const std::string& innermost = nestedInstantiations.back();
    auto from =
        std::find(std::next(nestedInstantiations.rbegin()), nestedInstantiations.rend(), innermost);
    auto first =
        from == nestedInstantiations.rend() ? nestedInstantiations.begin() : std::prev(from.base());
    std::string chain;
    for (auto it = first; it != nestedInstantiations.end(); ++it) {
        chain += (chain.empty() ? "" : " -> ") + *it;
    }
    return chain;
}

// Keeps the nest of instantiations in progress; refuses one nested too deep, and every
// instantiation inside a refused nest, so that a cycle fans out no further.
class NestedInstantiation {
public:
    explicit NestedInstantiation(const Template& original) {
        const std::string& file = original.file.empty() ? original.resourcePath : original.file;
        if (nestRefused) {
            throw AssetError(file, "", "expected templates that do not instantiate themselves");
        }
        nestedInstantiations.push_back(file);
        if (nestedInstantiations.size() > kMaxNestedInstantiations) {
            nestRefused = true;
            AssetError error(file, "",
                             "expected templates that do not instantiate themselves, found "
                             "instantiations nested " +
                                 std::to_string(kMaxNestedInstantiations) + " deep, going round " +
                                 DescribeNest());
            nestedInstantiations.pop_back();
            Log::Error(error.what());
            Engine::Current().ReportFatalError(error.what());
            throw error;
        }
    }
    ~NestedInstantiation() {
        nestedInstantiations.pop_back();
        if (nestedInstantiations.empty()) {
            nestRefused = false;
        }
    }
    NestedInstantiation(const NestedInstantiation&) = delete;
    NestedInstantiation& operator=(const NestedInstantiation&) = delete;
};

GameObject* Build(const ObjectTemplate& original, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    RequireTemplate(original);
    NestedInstantiation nest(*original);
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
    // Inside a refused nest every instantiation fails the same way; the first says so once.
    if (!nestRefused) {
        Log::Error(error.what());
    }
    return nullptr;
}

}  // namespace

ObjectTemplate TemplateFromJson(Json description, std::string resourcePath, std::string file) {
    auto made = std::make_shared<Template>();
    made->file = file.empty() ? resourcePath : std::move(file);
    made->resourcePath = std::move(resourcePath);
    made->json = std::make_shared<const Json>(std::move(description));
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
        NestedInstantiation nest(*original);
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
