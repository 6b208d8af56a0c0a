/*
 * Reads the build list and turns scene documents into live objects. Loading from a file, from text
 * or from parsed JSON ends in LoadSceneDocument, where a builder makes the objects and Commit
 * wakes them. UseAssetScenes connects this to the engine: the list is read and checked at once,
 * while a scene file is opened and parsed only when the engine runs the scene builder.
 */
#include "engine/assets/SceneLoader.h"

#include <filesystem>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// The entry's name is only the last part of the path: "World/Level_0" gives "Level_0", so
// "Other/Level_0" in the same list counts as a duplicate.
BuildEntry ReadBuildEntry(const Json& item, LoadContext& ctx, std::set<std::string>& names) {
    if (!item.is_string() || !Assets::IsSafePath(item.get_ref<const std::string&>())) {
        ctx.Fail("expected a scene name such as \"Level_0\" (a file under scenes/), found " +
                 DescribeJson(item));
    }
    const std::string& sceneName = item.get_ref<const std::string&>();
    BuildEntry entry{std::filesystem::path(sceneName).filename().string(),
                     Assets::SceneFile(sceneName)};
    // With an error code the check returns false on a file system error instead of throwing, so
    // that case ends in the same Fail.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(entry.path, ignored)) {
        ctx.Fail("expected an existing scene, but there is no file " + entry.path);
    }
    if (!names.insert(entry.name).second) {
        ctx.Fail("expected scene names that appear once, found '" + entry.name + "' again");
    }
    return entry;
}

}  // namespace

std::vector<BuildEntry> ReadBuildList() {
    const std::string file = Assets::BuildFile();
    Json json = ReadJsonFile(file);
    LoadContext ctx(file);
    if (!json.is_object() || !json.contains("scenes")) {
        ctx.Fail("expected {\"scenes\": [\"Level_0\", ...]}, found " + DescribeJson(json));
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "scenes") {
            auto scope = ctx.Enter(key);
            ctx.Fail("expected only \"scenes\", found '" + key + "'");
        }
    }
    auto scope = ctx.Enter("scenes");
    const Json& scenes = json["scenes"];
    if (!scenes.is_array()) {
        ctx.Fail("expected an array of scene names, found " + DescribeJson(scenes));
    }
    std::vector<BuildEntry> entries;
    std::set<std::string> names;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto item = ctx.Enter(i);
        entries.push_back(ReadBuildEntry(scenes[i], ctx, names));
    }
    return entries;
}

std::vector<GameObject*> LoadSceneDocument(const Json& document, const std::string& sourceName) {
    ObjectBuilder builder(Engine::Current());
    builder.BuildScene(document, sourceName);
    return builder.Commit();
}

std::vector<GameObject*> LoadSceneJson(std::string_view json, const std::string& sourceName) {
    return LoadSceneDocument(ParseJson(json, sourceName), sourceName);
}

std::vector<GameObject*> LoadSceneFile(const std::string& file) {
    return LoadSceneDocument(ReadJsonFile(file), file);
}

SceneBuilder SceneFileBuilder() {
    return [](const BuildEntry& entry) { LoadSceneFile(entry.path); };
}

void UseAssetScenes(Engine& engine) {
    // The list is read before the engine is touched, so a bad build file throws with both settings
    // unchanged.
    engine.SetBuildList(ReadBuildList());
    engine.SetSceneBuilder(SceneFileBuilder());
}

}  // namespace engine
