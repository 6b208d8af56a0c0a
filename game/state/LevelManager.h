#pragma once
// Builds a level from resources instead of a scene: the level's template and the player.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Velmora::Level {

class LevelProgression;

class LevelManager : public engine::Component {
public:
    static constexpr const char* kLevelPathPrefix = "Levels/Level_";
    static constexpr const char* kPlayerPath = "Player/PlayerController";

    engine::Ref<LevelProgression> levelProgression;
    engine::Ref<engine::GameObject> currentLevel;
    engine::Ref<engine::GameObject> currentPlayer;

    /// Replaces the level object and the player object with new ones from their templates.
    void LoadLevelFromResources();
    void StartLevel() {}

private:
    static engine::GameObject* InstantiateAtOrigin(const std::string& resourcePath);
    static void ResetTransform(engine::Transform& transform);

public:
    template <class F>
    static void Fields(F& f) {
        f("levelProgression", &LevelManager::levelProgression);
        f("currentLevel", &LevelManager::currentLevel);
        f("currentPlayer", &LevelManager::currentPlayer);
    }
};

}  // namespace Velmora::Level
