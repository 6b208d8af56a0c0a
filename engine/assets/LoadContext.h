#pragma once
// Where a load is: the file, the JSON path inside it, and the references still to bind.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/JsonFwd.h"
#include "engine/assets/Template.h"

namespace engine {

class GameObject;

class LoadContext {
public:
    using RefBinder = std::function<void(GameObject& target, LoadContext& ctx)>;

    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    /// The current JSON path, as a JSON pointer ("/objects/2/components/0/CellSize").
    std::string path() const;

    class Scope {
    public:
        explicit Scope(LoadContext& ctx) : ctx_(&ctx) {}
        Scope(Scope&& other) noexcept : ctx_(other.ctx_) { other.ctx_ = nullptr; }
        Scope(const Scope&) = delete;
        ~Scope() {
            if (ctx_) {
                --ctx_->depth_;
            }
        }

    private:
        LoadContext* ctx_;
    };
    [[nodiscard]] Scope Enter(std::string_view key);
    [[nodiscard]] Scope Enter(std::size_t index);

    /// Throws an AssetError naming the file, the current path and what was expected.
    [[noreturn]] void Fail(const std::string& expected) const;

    /// Remembers a {"ref": path} to bind once the whole scene or template is built.
    void DeferRef(const Json& refValue, RefBinder bind);
    /// {"template": path} -> the template, or an error naming it.
    ObjectTemplate LoadTemplate(const Json& templateValue);
    /// The template at this resource path, or an error naming it.
    ObjectTemplate LoadTemplatePath(const std::string& resourcePath);
    /// {"asset": path} -> the shared data asset of this type, or an error naming it.
    std::shared_ptr<void> LoadAsset(const Json& assetValue, std::type_index type);

    /// Data assets live outside any scene, so a reference inside one has nothing to point at.
    void ForbidRefs(std::string reason) { refsForbidden_ = std::move(reason); }

    // Used by the loader ---------------------------------------------------------------------
    struct PendingRef {
        std::string objectPath;
        std::string jsonPath;
        RefBinder bind;
    };
    std::vector<PendingRef>& pendingRefs() { return pending_; }
    /// Binds every deferred reference against the built hierarchy. `find` maps a reference
    /// path to its object (null when there is none); errors name the reference's JSON path.
    void ResolveRefs(const std::function<GameObject*(const std::string& path)>& find);

private:
    std::string file_;
    // Escaped for a JSON pointer. Only the first depth_ are in use; the rest keep their storage
    // so that walking a large document does not allocate for every member.
    std::vector<std::string> segments_;
    std::size_t depth_ = 0;
    std::vector<PendingRef> pending_;
    std::string refsForbidden_;
    const std::string* resolvingPath_ = nullptr;  // set while a deferred reference binds
};

/// Names a JSON value for an error message: "a string (\"abc\")", "an array of 2", "null".
std::string DescribeJson(const Json& value);
/// "a BlockPreset", "an AudioSource": a type name with its article, for error messages.
std::string WithArticle(const std::string& noun);

}  // namespace engine
