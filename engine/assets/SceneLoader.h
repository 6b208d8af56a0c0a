#pragma once
// Scene files: the build list (build.json) and building a scene file's objects into the
// active scene, all or nothing (see FORMAT.md).
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Engine;
class GameObject;

/// The scenes of <assets>/build.json in build order: name = the file's stem, path = its file
/// under <assets>/scenes. AssetError when build.json is bad or names a missing scene file.
std::vector<BuildEntry> ReadBuildList();

/// Builds a scene's objects into the current engine's active scene: every object first, then
/// the references, then Awake/OnEnable object by object in file order. On bad data it throws
/// AssetError and leaves nothing of the scene behind. Returns the root objects.
std::vector<GameObject*> LoadSceneFile(const std::string& file);
std::vector<GameObject*> LoadSceneJson(std::string_view json, const std::string& sourceName);
std::vector<GameObject*> LoadSceneDocument(const Json& document, const std::string& sourceName);

/// A scene builder for Engine::SetSceneBuilder that loads BuildEntry::path as a scene file.
SceneBuilder SceneFileBuilder();
/// Gives the engine the asset folder's build list and the scene-file builder.
void UseAssetScenes(Engine& engine);

}  // namespace engine
