/*
 * Replaces the current level and player with new instances placed at the origin. The old objects
 * are destroyed first, while the references still point to them. For level ID 7 the path is
 * "Levels/Level_7".
 */
#include "game/state/LevelManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/state/StaticManager.h"

namespace Velmora::Level {

void LevelManager::LoadLevelFromResources() {
    if (currentLevel) {
        engine::Destroy(currentLevel.get());
    }
    if (currentPlayer) {
        engine::Destroy(currentPlayer.get());
    }
    currentLevel =
        InstantiateAtOrigin(kLevelPathPrefix + std::to_string(StaticManager::GetLevelID()));
    currentPlayer = InstantiateAtOrigin(kPlayerPath);
}

engine::GameObject* LevelManager::InstantiateAtOrigin(const std::string& resourcePath) {
    engine::ObjectTemplate original = engine::Resources::Load(resourcePath);
    // A failed load and a failed instantiation both end in the logged null below. The caller
    // stores it as an empty reference and still goes on to the player.
    engine::GameObject* object = original ? engine::Instantiate(original) : nullptr;
    if (!object) {
        engine::Log::Error("The level cannot be built: no usable template at '" + resourcePath +
                           "'");
        return nullptr;
    }
    ResetTransform(object->transform());
    return object;
}

void LevelManager::ResetTransform(engine::Transform& transform) {
    transform.SetPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    transform.SetRotation(glm::identity<engine::Quaternion>());
}

}  // namespace Velmora::Level
