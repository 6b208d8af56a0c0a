#pragma once
// Builds object descriptions (plain objects and template instances, see FORMAT.md) into the
// current engine's scenes. A build is all or nothing: nothing built is awoken before Commit,
// and a builder dropped without Commit (because an AssetError was thrown) removes everything it
// made without running any of its code.
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Template.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct TypeInfo;

class ObjectBuilder {
public:
    explicit ObjectBuilder(Engine& engine);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    /// Builds a scene document {"objects": [...]} at the scene root, in file order, and binds
    /// its references (paths start at a root object's name).
    void BuildScene(const Json& document, const std::string& file);
    /// Builds a template's hierarchy under `parent` and binds its references (paths start at
    /// the template's root).
    GameObject& BuildTemplate(const Template& original, Transform* parent);

    /// The outermost objects built so far, in build order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Keeps the build: Awake and OnEnable run root by root, each subtree in pre-order.
    std::vector<GameObject*> Commit();
    /// Removes everything built; none of its components has been awoken.
    void Discard();

private:
    GameObject& BuildObject(const Json& description, Transform* parent, LoadContext& ctx);
    GameObject& BuildPlainObject(const Json& description, Transform* parent, LoadContext& ctx);
    GameObject& BuildInstance(const Json& description, Transform* parent, LoadContext& ctx);
    GameObject& BuildFromTemplate(const Template& original, Transform* parent);
    GameObject& CreateObject(const std::string& name, Transform* parent);

    void AddComponents(GameObject& object, const Json& list, LoadContext& ctx);
    void AddChildren(GameObject& object, const Json& list, LoadContext& ctx);
    void ApplyOverrides(GameObject& instance, const Json& overrides, LoadContext& ctx);
    void ApplyOverride(GameObject& target, const std::string& member, const Json& value,
                       LoadContext& ctx);

    Engine& engine_;
    std::vector<GameObject*> roots_;
    std::vector<std::string> templateStack_;  // files of the templates being built, for cycles
    int depth_ = 0;                           // > 0 while filling in an object already made
    std::size_t built_ = 0;                   // objects made by this build so far
    std::string firstFile_;                   // the scene or template this build began with
    bool open_ = true;
};

}  // namespace engine
