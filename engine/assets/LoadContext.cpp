/*
 * Tracks the position inside a JSON document while it is read, so that any failure can name the
 * file and the JSON pointer of the value at fault. Enter pushes a path segment and the returned
 * Scope pops it, which means scopes must end in reverse order. References are checked for shape
 * when met but only queued; ResolveRefs binds them later, once their targets exist, and reports
 * errors under the path saved with each one. Templates and data assets are instead looked up at
 * once, and a failed lookup throws rather than returning null.
 */
#include "engine/assets/LoadContext.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"

namespace engine {
namespace {

// Escapes a key for a JSON pointer: "UI/Title" becomes "UI~1Title" and "a~b" becomes "a~0b".
// Working character by character keeps the '~' added for a slash from being escaped again.
void AssignEscaped(std::string& escaped, std::string_view key) {
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) {
        escaped.assign(key);
        return;
    }
    escaped.clear();
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
}

/// The string member `key` of a one-member object such as {"ref": "A/B"}, or null.
const std::string* SoleStringMember(const Json& value, const char* key) {
    // An extra member makes the whole value invalid, so a stray key beside "ref" is reported and
    // not ignored. The pointer returned points into `value` and lives no longer than it does.
    if (!value.is_object() || value.size() != 1) {
        return nullptr;
    }
    auto it = value.find(key);
    return it != value.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Accepts "", "." and names joined by single slashes. "A/B" passes; "/A", "A//B" and "A/" each
// hold an empty name and fail. For "A/", start reaches 2, the size of the text.
bool IsObjectPath(const std::string& path) {
    if (path.empty() || path == ".") {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        if (slash == start || start == path.size()) {
            return false;  // an empty name
        }
        if (slash == std::string::npos) {
            return true;
        }
        start = slash + 1;
    }
}

}  // namespace

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string text = value.get<std::string>();
            // Keeps messages short: a string of 41 bytes is shown as its first 37 and three dots.
            if (text.size() > 40) {
                text = text.substr(0, 37) + "...";
            }
            return "a string (\"" + text + "\")";
        }
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size()) +
                   (value.size() == 1 ? " value" : " values");
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number (" + value.dump() + ")";
        default:
            return "a value that is not plain JSON";
    }
}

std::string WithArticle(const std::string& noun) {
    // Goes by the first letter, not the sound. An empty noun gets "a ".
    const bool vowel =
        !noun.empty() && std::string_view("AEIOUaeiou").find(noun[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

std::string LoadContext::path() const {
    // When deferred references bind, the scopes they were read in have ended, so the path saved by
    // DeferRef stands in for the segments.
    if (resolvingPath_) {
        return *resolvingPath_;
    }
    std::string pointer;
    for (std::size_t i = 0; i < depth_; ++i) {
        pointer += '/';
        pointer += segments_[i];
    }
    return pointer;
}

LoadContext::Scope LoadContext::Enter(std::string_view key) {
    // Grows only when the document goes deeper than before. Slots from depth_ on still hold old
    // text, which is why path() stops at depth_ and not at the vector's size.
    if (depth_ == segments_.size()) {
        segments_.emplace_back();
    }
    AssignEscaped(segments_[depth_++], key);
    return Scope(*this);
}

LoadContext::Scope LoadContext::Enter(std::size_t index) {
    // The largest 64-bit index has 20 digits, so to_chars cannot run out of room and its error
    // code is not checked.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    return Enter(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void LoadContext::Fail(const std::string& expected) const {
    throw AssetError(file_, path(), expected);
}

void LoadContext::DeferRef(const Json& refValue, RefBinder bind) {
    if (!refsForbidden_.empty()) {
        Fail("expected no {\"ref\": ...} here: " + refsForbidden_);
    }
    const std::string* objectPath = SoleStringMember(refValue, "ref");
    if (!objectPath) {
        Fail("expected a reference {\"ref\": \"Path/To/Object\"}, found " + DescribeJson(refValue));
    }
    if (!IsObjectPath(*objectPath)) {
        Fail("expected a reference path of object names separated by '/', found '" + *objectPath +
             "'");
    }
    // The path is copied now, because the segments will have changed by the time ResolveRefs
    // reports a missing target.
    pending_.push_back({*objectPath, path(), std::move(bind)});
}

ObjectTemplate LoadContext::LoadTemplate(const Json& templateValue) {
    const std::string* resourcePath = SoleStringMember(templateValue, "template");
    if (!resourcePath) {
        Fail("expected a template {\"template\": \"Path/In/Resources\"}, found " +
             DescribeJson(templateValue));
    }
    return LoadTemplatePath(*resourcePath);
}

ObjectTemplate LoadContext::LoadTemplatePath(const std::string& resourcePath) {
    // Checked before the lookup, so a path that leaves resources/ does not reach FindTemplate.
    if (!Assets::IsSafePath(resourcePath)) {
        Fail("expected a template path inside resources/ (relative, without '..'), found '" +
             resourcePath + "'");
    }
    ObjectTemplate found = Assets::FindTemplate(resourcePath);
    if (!found) {
        Fail("expected the template '" + resourcePath + "', but there is no file " +
             Assets::ResourceFile(resourcePath));
    }
    return found;
}

std::shared_ptr<void> LoadContext::LoadAsset(const Json& assetValue, std::type_index type) {
    const std::string* assetPath = SoleStringMember(assetValue, "asset");
    if (!assetPath) {
        Fail("expected a data asset {\"asset\": \"Path/In/Data\"}, found " +
             DescribeJson(assetValue));
    }
    const std::string expectedName = Registry::Instance().NameOf(type);
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info || info->kind != TypeInfo::Kind::Asset) {
        Fail("a data asset of type " + expectedName + ", which is not registered as one");
    }
    if (!Assets::IsSafePath(*assetPath)) {
        Fail("expected a data asset path inside data/ (relative, without '..'), found '" +
             *assetPath + "'");
    }
    // Must come before FindData: an asset that names itself, directly or through another, is still
    // being built at this point and is reported at the reference that closes the loop.
    if (Assets::IsDataBeingBuilt(*assetPath)) {
        Fail("expected data assets that do not refer back to themselves, found '" + *assetPath +
             "' inside itself");
    }
    Assets::DataAsset found = Assets::FindData(*assetPath);
    if (!found.object) {
        Fail("expected the data asset '" + *assetPath + "', but there is no file " +
             Assets::DataFile(*assetPath));
    }
    // The result is a void pointer that carries no type, so this exact match is what makes casting
    // it back to `type` valid. An asset of a derived type is refused.
    if (found.type != type) {
        Fail("expected " + WithArticle(expectedName) + " data asset, but '" + *assetPath + "' is " +
             WithArticle(found.typeName));
    }
    return found.object;
}

void LoadContext::ResolveRefs(const std::function<GameObject*(const std::string& path)>& find) {
    // Clears the slot on a throw too; otherwise path() would follow a pointer into the local
    // `pending` after it is gone.
    struct ResolvingGuard {
        const std::string*& slot;
        ~ResolvingGuard() { slot = nullptr; }
    } guard{resolvingPath_};
    std::vector<PendingRef> pending;
    // Takes the queue out first, so a binder that defers another reference does not disturb the
    // loop. Such a reference waits in pending_ for another call.
    pending.swap(pending_);
    for (PendingRef& ref : pending) {
        resolvingPath_ = &ref.jsonPath;
        GameObject* target = find(ref.objectPath);
        if (!target) {
            Fail("expected a reference to an existing object, found no object at '" +
                 ref.objectPath + "'");
        }
        ref.bind(*target, *this);
    }
}

}  // namespace engine
