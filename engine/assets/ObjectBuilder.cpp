/*
 * Turns JSON scenes and templates into object hierarchies inside an engine build that the
 * constructor opens and Commit or Discard closes. BuildScene and BuildTemplate lead to
 * BuildObject, which recurses through children and expands template instances on the way. Each
 * scene and each template has its own LoadContext, whose references are bound once its objects
 * exist. The top objects collect in roots_, while the object count, the depth and the stack of
 * open templates are shared by the whole recursion. A builder destroyed without Commit destroys
 * what it made.
 */
#include "engine/assets/ObjectBuilder.h"

#include <algorithm>
#include <string>
#include <typeindex>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace engine {
namespace {

// CheckMembers refuses any key not listed here, so a new member needs an entry as well as the code
// that reads it.
constexpr const char* kPlainMembers[] = {"name",      "tag",        "layer",   "active",
                                         "transform", "components", "children"};
constexpr const char* kInstanceMembers[] = {"template",  "name",       "tag",
                                            "layer",     "active",     "transform",
                                            "overrides", "components", "children"};
// Shared by plain objects, instances and overrides through ApplyProperty.
constexpr const char* kPropertyMembers[] = {"name", "tag", "layer", "active", "transform"};
// Far deeper than any level or menu needs, and shallow enough that building, waking and
// destroying a hierarchy (each of them recursive) stays far from the end of the stack.
constexpr int kMaxNesting = 256;
// The most objects one build makes: a scene file, or one template instantiation, with every
// template instance it holds expanded. Instances of instances multiply, so a few small files
// could otherwise ask for more objects than memory holds.
constexpr std::size_t kMaxObjectsPerBuild = 200000;

template <std::size_t N>
bool IsOneOf(const std::string& key, const char* const (&names)[N]) {
    // The key is a std::string, so the names are compared as text and not as pointers.
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

template <std::size_t N>
std::string ListOf(const char* const (&names)[N]) {
    std::string list;
    for (const char* name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

template <std::size_t N>
void CheckMembers(const Json& description, const char* const (&allowed)[N], LoadContext& ctx,
                  const std::string& what) {
    // Callers run this before creating anything from the description, so a misspelled member stops
    // the build instead of being silently dropped.
    for (const auto& [key, value] : description.items()) {
        if (!IsOneOf(key, allowed)) {
            auto scope = ctx.Enter(key);
            ctx.Fail("expected a member of " + what + " (" + ListOf(allowed) + "), found '" + key +
                     "'");
        }
    }
}

// Reads into a temporary, so when the codec fails the property being set keeps its old value.
template <class T>
T Read(const Json& value, LoadContext& ctx) {
    T out{};
    Codec<T>::Read(value, out, ctx);
    return out;
}

int ReadLayer(const Json& value, LoadContext& ctx) {
    // Starts out of range, so a value of the wrong type falls through to the same error as a
    // number such as 32.
    int layer = -1;
    if (value.is_string()) {
        layer = Layers::NameToLayer(value.get_ref<const std::string&>());
    } else if (value.is_number_integer()) {
        layer = Read<int>(value, ctx);
    }
    if (layer < 0 || layer > 31) {
        ctx.Fail("expected a layer name (Default, UI, Block, Car, ...) or a number 0..31, found " +
                 DescribeJson(value));
    }
    return layer;
}

void ApplyTransform(Transform& transform, const Json& value, LoadContext& ctx) {
    if (!value.is_object()) {
        ctx.Fail(
            "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}"
            ", found " +
            DescribeJson(value));
    }
    // Only the members given are set. An instance that lists just "position" keeps the rotation
    // and scale of its template.
    for (const auto& [key, member] : value.items()) {
        auto scope = ctx.Enter(key);
        if (key == "position") {
            transform.SetLocalPosition(Read<Vector3>(member, ctx));
        } else if (key == "rotation") {
            transform.SetLocalRotation(Read<Quaternion>(member, ctx));
        } else if (key == "scale") {
            transform.SetLocalScale(Read<Vector3>(member, ctx));
        } else {
            ctx.Fail("expected position, rotation or scale, found '" + key + "'");
        }
    }
}

/// Sets one of the object's own properties; false when `key` names none of them.
bool ApplyProperty(GameObject& object, const std::string& key, const Json& value,
                   LoadContext& ctx) {
    // False is not an error: ApplyOverride goes on to try the key as a component type, and
    // BuildInstance ignores it for members it has handled already.
    if (!IsOneOf(key, kPropertyMembers)) {
        return false;
    }
    auto scope = ctx.Enter(key);
    if (key == "name") {
        object.name = Read<std::string>(value, ctx);
    } else if (key == "tag") {
        object.tag = Read<std::string>(value, ctx);
    } else if (key == "layer") {
        object.layer = ReadLayer(value, ctx);
    } else if (key == "active") {
        object.SetActive(Read<bool>(value, ctx));  // while building this runs no callbacks
    } else {
        // Reached only for "transform". A name added to kPropertyMembers needs its own branch
        // above, or its value is read as a transform.
        ApplyTransform(object.transform(), value, ctx);
    }
    return true;
}

/// "enabled" and the fields of a component; "type" is skipped when it names the component.
void ReadComponentMembers(Component& component, const TypeInfo& info, const Json& members,
                          LoadContext& ctx) {
    // ReadField takes an untyped pointer, so no base-class adjustment can happen after this.
    // componentObject supplies the address to use, which may differ from that of the Component
    // base.
    void* object = info.componentObject(&component);
    for (const auto& [key, value] : members.items()) {
        if (key == "type") {
            continue;
        }
        if (key == "enabled") {
            auto scope = ctx.Enter(key);
            component.SetEnabled(Read<bool>(value, ctx));
            continue;
        }
        info.ReadField(object, key, value, ctx);
    }
}

const TypeInfo* FindComponentType(const std::string& name) {
    const TypeInfo* info = Registry::Instance().Find(name);
    // The registry also holds types of other kinds, such as data assets. Their names give null
    // here, as unknown names do.
    return info && info->kind == TypeInfo::Kind::Component ? info : nullptr;
}

Component* FindComponentOfType(GameObject& object, std::type_index type) {
    for (const auto& component : object.components()) {
        const Component& held = *component;
        // typeid on the object gives its dynamic type, so a component of a derived class does not
        // match its base. With several of one type, the first is returned.
        if (std::type_index(typeid(held)) == type) {
            return component.get();
        }
    }
    return nullptr;
}

// The path starts below the root, whose own name is not part of it; "" and "." mean the root
// itself.
GameObject* FindBelow(GameObject& root, const std::string& path) {
    if (path.empty() || path == ".") {
        return &root;
    }
    Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

// Here the path starts with a root's name: "Car/Wheel" splits into first = "Car" and rest =
// "Wheel". A scene has no single root, so "" and "." have no special meaning.
GameObject* FindInScene(const std::vector<GameObject*>& roots, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (GameObject* root : roots) {
        if (root->name != first) {
            continue;
        }
        if (rest.empty()) {
            return root;
        }
        // Roots may share a name, so a miss under one goes on to the next root of that name.
        if (Transform* found = root->transform().Find(rest)) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

// Lowers the depth on a throw as well, so a failed object leaves the count balanced for whatever
// the builder does next.
struct DepthScope {
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    int& depth_;
};

}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine) : engine_(engine) {
    engine_.BeginBuild();
}

ObjectBuilder::~ObjectBuilder() {
    // Does nothing after Commit, which has already cleared open_.
    Discard();
}

std::vector<GameObject*> ObjectBuilder::Commit() {
    if (open_) {
        // Cleared before the calls below: if one of them throws, the destructor must not end the
        // same build a second time. A repeated Commit just returns the roots again.
        open_ = false;
        engine_.EndBuild(roots_);
        if (engine_.building()) {
            // Made while someone else's build is open (by a field reader, say): that build
            // does not know these roots, and an instantiation wakes its objects at once.
            for (GameObject* root : roots_) {
                engine_.AwakeSubtree(*root);
            }
        }
    }
    return roots_;
}

void ObjectBuilder::Discard() {
    if (!open_) {
        return;
    }
    open_ = false;
    // Ends the build with an empty list, so the engine is not handed roots that are about to be
    // destroyed.
    engine_.EndBuild({});
    // Newest first, the reverse of creation.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        engine_.DestroyImmediate(*it);
    }
    roots_.clear();
}

GameObject& ObjectBuilder::CreateObject(const std::string& name, Transform* parent) {
    GameObject* object = engine_.CreateObject(name, parent);
    // Counts on through nested templates, which is what lets BuildObject limit the expanded total
    // and not just the objects written in one file.
    ++built_;
    // Depth 0 means the top of a build, not the lack of a parent: a template built under an
    // existing object is recorded too, so Discard can remove it. Children are made at a greater
    // depth and are left out.
    if (depth_ == 0) {
        roots_.push_back(object);
    }
    return *object;
}

void ObjectBuilder::BuildScene(const Json& document, const std::string& file) {
    LoadContext ctx(file);
    // Kept from the first file only, so the object limit names the file the build began with and
    // not the nested template that happened to cross it.
    if (firstFile_.empty()) {
        firstFile_ = file;
    }
    if (!document.is_object()) {
        ctx.Fail("expected a scene {\"objects\": [...]}, found " + DescribeJson(document));
    }
    static const char* const kSceneMembers[] = {"objects"};
    CheckMembers(document, kSceneMembers, ctx, "a scene");
    // The builder may already hold roots from an earlier call. With three in roots_, this scene's
    // begin at index 3, and its references are looked up among those alone.
    const std::size_t firstRoot = roots_.size();
    // A scene without "objects" is valid and builds nothing.
    if (auto objects = document.find("objects"); objects != document.end()) {
        auto scope = ctx.Enter("objects");
        if (!objects->is_array()) {
            ctx.Fail("expected an array of objects, found " + DescribeJson(*objects));
        }
        for (std::size_t i = 0; i < objects->size(); ++i) {
            auto item = ctx.Enter(i);
            BuildObject((*objects)[i], nullptr, ctx);
        }
    }
    const std::vector<GameObject*> sceneRoots(roots_.begin() + static_cast<long>(firstRoot),
                                              roots_.end());
    // Runs after the whole loop, so a reference may name an object that comes later in the file.
    ctx.ResolveRefs(
        [&sceneRoots](const std::string& path) { return FindInScene(sceneRoots, path); });
}

GameObject& ObjectBuilder::BuildTemplate(const Template& original, Transform* parent) {
    return BuildFromTemplate(original, parent);
}

GameObject& ObjectBuilder::BuildFromTemplate(const Template& original, Transform* parent) {
    // A fresh context makes errors name the template's file and keeps its references apart from
    // those of the scene around it. BuildInstance picks the name by the same rule; the two must
    // agree for the self-containment check to work.
    LoadContext ctx(original.file.empty() ? original.resourcePath : original.file);
    if (firstFile_.empty()) {
        firstFile_ = ctx.file();
    }
    templateStack_.push_back(ctx.file());
    // Pops on a throw too, so the stack lists only templates still being built.
    struct PopOnExit {
        std::vector<std::string>& stack;
        ~PopOnExit() { stack.pop_back(); }
    } pop{templateStack_};
    GameObject& root = BuildObject(*original.json, parent, ctx);
    // Bound before BuildInstance applies the instance's own members, so the template's references
    // are looked up by the names in the template even if an override renames an object.
    ctx.ResolveRefs([&root](const std::string& path) { return FindBelow(root, path); });
    return root;
}

GameObject& ObjectBuilder::BuildObject(const Json& description, Transform* parent,
                                       LoadContext& ctx) {
    if (!description.is_object()) {
        ctx.Fail("expected an object description {\"name\": ..., \"components\": [...]}, found " +
                 DescribeJson(description));
    }
    // Both limits are tested before anything is created. The 200000th object is made while built_
    // is 199999; the next one fails.
    if (built_ >= kMaxObjectsPerBuild) {
        ctx.Fail("expected at most " + std::to_string(kMaxObjectsPerBuild) +
                 " objects in one scene or template, template instances expanded (building " +
                 firstFile_ + ")");
    }
    // Depth starts at 0, so levels 0 to 255 are built and an object at depth 256 is refused.
    if (depth_ >= kMaxNesting) {
        ctx.Fail("expected objects nested at most " + std::to_string(kMaxNesting) +
                 " levels deep (children and template instances together)");
    }
    // The presence of the key decides, whatever its value: {"template": null} goes to
    // BuildInstance and fails there with an error about the path.
    return description.contains("template") ? BuildInstance(description, parent, ctx)
                                            : BuildPlainObject(description, parent, ctx);
}

GameObject& ObjectBuilder::BuildPlainObject(const Json& description, Transform* parent,
                                            LoadContext& ctx) {
    CheckMembers(description, kPlainMembers, ctx, "an object");
    std::string name = "GameObject";
    // Read ahead of the other members, wherever it stands in the file, because CreateObject needs
    // it. The loop below then skips it.
    if (auto it = description.find("name"); it != description.end()) {
        auto scope = ctx.Enter("name");
        name = Read<std::string>(*it, ctx);
    }
    GameObject& object = CreateObject(name, parent);
    // Raised only after CreateObject, so the object counts at its parent's level and just its
    // children go one deeper.
    DepthScope inside(depth_);
    // Members apply in file order, which Json preserves.
    for (const auto& [key, value] : description.items()) {
        if (key == "components") {
            auto scope = ctx.Enter(key);
            AddComponents(object, value, ctx);
        } else if (key == "children") {
            auto scope = ctx.Enter(key);
            AddChildren(object, value, ctx);
        } else if (key != "name") {
            ApplyProperty(object, key, value, ctx);
        }
    }
    return object;
}

GameObject& ObjectBuilder::BuildInstance(const Json& description, Transform* parent,
                                         LoadContext& ctx) {
    CheckMembers(description, kInstanceMembers, ctx, "a template instance");
    ObjectTemplate original;
    {
        auto scope = ctx.Enter("template");
        const Json& path = description.at("template");
        if (!path.is_string()) {
            ctx.Fail("expected a template path such as \"UI/BlockButton\", found " +
                     DescribeJson(path));
        }
        original = ctx.LoadTemplatePath(path.get_ref<const std::string&>());
        const std::string& file = original->file.empty() ? original->resourcePath : original->file;
        // The stack holds the templates now being expanded. If A contains B and B contains A, it
        // reads [A, B] when A comes up again, and the build fails here instead of recursing. Two
        // instances of A side by side are fine, since the first is popped before the second
        // starts.
        if (std::find(templateStack_.begin(), templateStack_.end(), file) != templateStack_.end()) {
            ctx.Fail("expected a template that does not contain an instance of itself, found '" +
                     original->resourcePath + "' inside itself");
        }
    }
    // The template's root becomes the instance itself, with no wrapper object, so it takes this
    // level's depth and the scope for added children opens afterwards.
    GameObject& instance = BuildFromTemplate(*original, parent);
    DepthScope inside(depth_);
    // Overrides address what the template made, so they go before anything is added; the
    // order of the members in the file does not matter.
    using Step = void (ObjectBuilder::*)(GameObject&, const Json&, LoadContext&);
    const std::pair<const char*, Step> steps[] = {{"overrides", &ObjectBuilder::ApplyOverrides},
                                                  {"components", &ObjectBuilder::AddComponents},
                                                  {"children", &ObjectBuilder::AddChildren}};
    // Walks the steps and looks each one up in the description, which is what fixes the order.
    // References read in these steps queue in the outer context, so they are resolved against the
    // scene or template that holds the instance.
    for (const auto& [key, step] : steps) {
        if (auto it = description.find(key); it != description.end()) {
            auto scope = ctx.Enter(key);
            (this->*step)(instance, *it, ctx);
        }
    }
    // Comes last, so the instance's own properties win: with "tag": "A" in the override for "" and
    // "tag": "B" on the instance, the root ends up with B.
    for (const auto& [key, value] : description.items()) {
        ApplyProperty(instance, key, value, ctx);
    }
    return instance;
}

void ObjectBuilder::AddComponents(GameObject& object, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.Fail("expected an array of components [{\"type\": \"Name\", ...}], found " +
                 DescribeJson(list));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto item = ctx.Enter(i);
        const Json& entry = list[i];
        if (!entry.is_object()) {
            ctx.Fail("expected a component {\"type\": \"Name\", ...fields}, found " +
                     DescribeJson(entry));
        }
        auto type = entry.find("type");
        // A missing type and one that is not a string share this error, reported at "type" even
        // when that member does not exist.
        if (type == entry.end() || !type->is_string()) {
            auto scope = ctx.Enter("type");
            ctx.Fail("expected the component's type name as a string");
        }
        const TypeInfo* info = FindComponentType(type->get_ref<const std::string&>());
        if (!info) {
            auto scope = ctx.Enter("type");
            ctx.Fail("expected a registered component type, found '" +
                     type->get_ref<const std::string&>() + "'");
        }
        // The object takes ownership before any field is read, so field readers and setters work
        // on a component that is already attached. If one of them throws, the component goes with
        // its object.
        Component* component = object.AddComponentOwned(info->makeComponent());
        ReadComponentMembers(*component, *info, entry, ctx);
    }
}

void ObjectBuilder::AddChildren(GameObject& object, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.Fail("expected an array of child objects, found " + DescribeJson(list));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto item = ctx.Enter(i);
        // Goes back through BuildObject, so a child may itself be a template instance and both
        // limits apply to it. Children are created in array order.
        BuildObject(list[i], &object.transform(), ctx);
    }
}

void ObjectBuilder::ApplyOverrides(GameObject& instance, const Json& overrides, LoadContext& ctx) {
    if (!overrides.is_object()) {
        ctx.Fail("expected {\"Child/Path\": {\"ComponentType\": {\"field\": value}}}, found " +
                 DescribeJson(overrides));
    }
    for (const auto& [path, entry] : overrides.items()) {
        auto scope = ctx.Enter(path);
        // Only one spelling per object: every override then reads into a field only once.
        GameObject* target = path.empty()  ? &instance
                             : path == "." ? nullptr
                                           : FindBelow(instance, path);
        // Overrides change only what the template made. An unknown path is an error and does not
        // create an object.
        if (!target) {
            ctx.Fail(
                "expected \"\" (the instance's root) or the path of an object inside the "
                "template instance, found '" +
                path + "'");
        }
        if (!entry.is_object()) {
            ctx.Fail(
                "expected {\"ComponentType\": {\"field\": value}} or object properties, "
                "found " +
                DescribeJson(entry));
        }
        for (const auto& [member, value] : entry.items()) {
            ApplyOverride(*target, member, value, ctx);
        }
    }
}

void ObjectBuilder::ApplyOverride(GameObject& target, const std::string& member, const Json& value,
                                  LoadContext& ctx) {
    // Property names are tried first, so "layer" or "active" is taken as a property of the object
    // and is not looked up as a component type.
    if (ApplyProperty(target, member, value, ctx)) {
        return;
    }
    auto scope = ctx.Enter(member);
    const TypeInfo* info = FindComponentType(member);
    if (!info) {
        ctx.Fail("expected a component type or one of " + ListOf(kPropertyMembers) + ", found '" +
                 member + "'");
    }
    // Finds an existing component and does not add one; adding is the job of the instance's
    // "components" list. When the object has two of a type, the override reaches the first.
    Component* component = FindComponentOfType(target, info->type);
    if (!component) {
        ctx.Fail("expected " + WithArticle(member) + " component on '" + target.name + "'");
    }
    if (!value.is_object()) {
        ctx.Fail("expected an object of " + member + " fields, found " + DescribeJson(value));
    }
    // Fields that the override does not mention keep the values the template gave them.
    ReadComponentMembers(*component, *info, value, ctx);
}

}  // namespace engine
