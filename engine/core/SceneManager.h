#pragma once
// Scene management over the current engine: the build list, loading by index or name (takes
// effect at the start of the next frame), the active scene and the scene-loaded notification.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

struct BuildEntry {
    std::string name;  // the scene's name (its file's stem)
    std::string path;  // where the builder finds it
};

/// Builds a scene's objects into the active scene. Throws on bad data, before creating anything.
using SceneBuilder = std::function<void(const BuildEntry& entry)>;

class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& sceneName);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Raised after the new scene's objects are awake and enabled, before any of their Start.
    static Event<SceneInfo>& sceneLoaded();
    static int BuildIndexOf(const std::string& sceneName);
};

}  // namespace engine
