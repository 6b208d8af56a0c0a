/*
 * Turns asset names into file paths under one root folder and loads templates and data assets from
 * them on demand. Both lookups follow the same path: refuse an unsafe name, look in the cache,
 * check that the file exists, then parse and store the result. Root, caches and the set of
 * unfinished builds live in one process-wide AssetCache. Data assets are built through the type
 * registry, and the set of unfinished builds turns a circular reference into an error.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Registry.h"

#ifndef CELLMATES_ASSETS_DIR
#define CELLMATES_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// Both maps are keyed by the full file name, root included, so after SetRoot the same asset path
// leads to a different entry.
struct AssetCache {
    std::string root = CELLMATES_ASSETS_DIR;
    std::map<std::string, ObjectTemplate> templates;  // by file
    std::map<std::string, Assets::DataAsset> data;    // by file
    std::set<std::string> dataInProgress;             // files being built right now
};

AssetCache& Cache() {
    static AssetCache cache;
    return cache;
}

// With root "assets", folder "scenes" and path "Intro" this gives "assets/scenes/Intro.json". The
// path is joined as it stands, so the lookups call IsSafePath first.
std::string Join(std::string_view folder, std::string_view path, std::string_view extension) {
    std::string file = Cache().root;
    file += '/';
    file += folder;
    file += '/';
    file += path;
    file += extension;
    return file;
}

// The error_code overload makes a failed query return false instead of throwing; a folder of that
// name is false too.
bool FileExists(const std::string& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

// Makes the object named by "type" and fills it field by field. The checks rely on ctx.Fail not
// returning, since the lines after them use typeMember and info without testing again.
Assets::DataAsset BuildData(const std::string& file) {
    Json json = ReadJsonFile(file);
    LoadContext ctx(file);
    ctx.ForbidRefs("a data asset is shared by every scene, so it cannot refer to scene objects");
    if (!json.is_object()) {
        ctx.Fail("expected an object {\"type\": \"AssetType\", ...fields}, found " +
                 DescribeJson(json));
    }
    auto typeMember = json.find("type");
    if (typeMember == json.end() || !typeMember->is_string()) {
        auto scope = ctx.Enter("type");
        ctx.Fail("expected the name of a data asset type");
    }
    const std::string& typeName = typeMember->get_ref<const std::string&>();
    const TypeInfo* info = Registry::Instance().Find(typeName);
    if (!info || info->kind != TypeInfo::Kind::Asset) {
        auto scope = ctx.Enter("type");
        ctx.Fail("expected a registered data asset type, found '" + typeName + "'");
    }
    std::shared_ptr<void> object = info->makeAsset();
    // "type" chose the class and is no field of it, so it is skipped. Fields missing from the file
    // stay as makeAsset left them.
    for (const auto& [key, value] : json.items()) {
        if (key != "type") {
            info->ReadField(object.get(), key, value, ctx);
        }
    }
    return {info->type, info->name, std::move(object)};
}

}  // namespace

void Assets::SetRoot(std::string folder) {
    // Join adds its own slash, so "data//" becomes "data"; the size test keeps a root of "/" from
    // becoming empty.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    Cache().root = std::move(folder);
}

const std::string& Assets::Root() {
    return Cache().root;
}

std::string Assets::BuildFile() {
    return Cache().root + "/build.json";
}
std::string Assets::SceneFile(std::string_view sceneName) {
    return Join("scenes", sceneName, ".json");
}
std::string Assets::ResourceFile(std::string_view resourcePath) {
    return Join("resources", resourcePath, ".json");
}
std::string Assets::DataFile(std::string_view assetPath) {
    return Join("data", assetPath, ".json");
}

bool Assets::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    // Checks one part per turn: "a/b" yields "a", then "b", while "a//b" fails on the empty middle
    // part.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // After "a/" nothing is left, so the loop would end and accept the path without this test.
        if (slash != std::string_view::npos && path.empty()) {
            return false;  // a trailing slash
        }
    }
    return true;
}

ObjectTemplate Assets::FindTemplate(const std::string& resourcePath) {
    if (!IsSafePath(resourcePath)) {
        return nullptr;
    }
    std::string file = ResourceFile(resourcePath);
    auto& templates = Cache().templates;
    if (auto it = templates.find(file); it != templates.end()) {
        return it->second;
    }
    // A missing file is not remembered, so one that appears later is found by the next call.
    if (!FileExists(file)) {
        return nullptr;
    }
    Json json = ReadJsonFile(file);
    if (!json.is_object()) {
        throw AssetError(file, "", "expected an object description, found " + DescribeJson(json));
    }
    ObjectTemplate parsed = TemplateFromJson(std::move(json), resourcePath, file);
    // Stored only after parsing succeeds; a file that throws is read again next time.
    templates.emplace(file, parsed);
    return parsed;
}

Assets::DataAsset Assets::FindData(const std::string& assetPath) {
    if (!IsSafePath(assetPath)) {
        return {};
    }
    std::string file = DataFile(assetPath);
    AssetCache& cache = Cache();
    if (auto it = cache.data.find(file); it != cache.data.end()) {
        return it->second;
    }
    if (!FileExists(file)) {
        return {};
    }
    // If building A asks for B and B asks for A, the second insert of A fails and this throws
    // instead of recursing without end.
    if (!cache.dataInProgress.insert(file).second) {
        throw AssetError(file, "", "expected data assets that do not refer back to themselves");
    }
    try {
        DataAsset built = BuildData(file);
        cache.dataInProgress.erase(file);
        cache.data.emplace(file, built);
        return built;
    } catch (...) {
        // The mark must go on failure as well, or the next request for this file would be reported
        // as a circular reference.
        cache.dataInProgress.erase(file);
        throw;
    }
}

bool Assets::IsDataBeingBuilt(const std::string& assetPath) {
    return Cache().dataInProgress.count(DataFile(assetPath)) > 0;
}

// Objects already handed out stay alive through their shared pointers. dataInProgress is left
// alone because running builds remove their own marks.
void Assets::ClearCache() {
    Cache().templates.clear();
    Cache().data.clear();
}

}  // namespace engine
