// Scene loading: a request waits for the next frame's start, which tears the old scene down and
// builds the new one.
#include "engine/core/SceneManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Only records the index. A second valid request before the load replaces the first, while a
// rejected one leaves it pending: with 3 scenes, 0 to 2 are accepted.
void Engine::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list (" +
                   std::to_string(buildList_.size()) + " scenes)");
        return;
    }
    pendingScene_ = buildIndex;
}

void Engine::PerformSceneLoad() {
    const int index = pendingScene_;
    // Cleared before teardown, so a load requested from OnDisable, OnDestroy or the builder stays
    // pending instead of being wiped.
    pendingScene_ = -1;
    // Everything of the old scene goes first: OnDisable and OnDestroy run now.
    DestroySceneObjects(*activeScene_);
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(index)];
    // Name and index are set before building, so code that runs during the build already sees the
    // new scene as active.
    activeScene_->name = entry.name;
    activeScene_->buildIndex = index;
    if (sceneBuilder_) {
        try {
            sceneBuilder_(entry);
        } catch (const std::exception& error) {
            // A failed build raises no sceneLoaded_; the old objects are gone and the scene keeps
            // the new name and index.
            fatalError_ = error.what();
            Log::Error(fatalError_);
            return;
        }
    }
    Log::Info("scene loaded: " + entry.name + " (build index " + std::to_string(index) + ")");
    sceneLoaded_.Raise(SceneInfo{entry.name, index});
}

void Engine::ReportFatalError(const std::string& error) {
    // The first error is kept and later ones are dropped while it stands.
    if (fatalError_.empty()) {
        fatalError_ = error;
    }
}

void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().RequestSceneLoad(buildIndex);
}

void SceneManager::LoadScene(const std::string& sceneName) {
    int index = BuildIndexOf(sceneName);
    if (index < 0) {
        Log::Error("Scene '" + sceneName +
                   "' couldn't be loaded because it is not in the build list");
        return;
    }
    Engine::Current().RequestSceneLoad(index);
}

int SceneManager::BuildIndexOf(const std::string& sceneName) {
    const auto& list = Engine::Current().buildList();
    // The comparison is exact, and with duplicate names the lowest index wins.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == sceneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SceneInfo SceneManager::GetActiveScene() {
    Scene& scene = Engine::Current().activeScene();
    // Returns copies, so the result keeps its values when a later load renames the scene.
    return {scene.name, scene.buildIndex};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().buildList().size());
}

Event<SceneInfo>& SceneManager::sceneLoaded() {
    return Engine::Current().sceneLoaded();
}

}  // namespace engine
