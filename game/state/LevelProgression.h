#pragma once
// Shows on a slider how far the player still is from the level's end, and the level number.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Velmora::Level {

class LevelProgression : public engine::Component {
public:
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
    engine::Ref<engine::GameObject> playerTransform;
    float levelDistance = 0;
    engine::Vector3 currentPosition{0, 0, 0};
    engine::Vector3 endPosition{0, 0, 0};
    engine::Vector3 startPosition{0, 0, 0};
    engine::Ref<engine::Slider> progressionSlider;
    engine::Ref<engine::Text> currentLevelLabel;

    /// Fills the slider with the whole start-to-end distance and lets it follow the player.
    void SetDistance();
    void Update() override;

private:
    static float FastDistance(const engine::Vector3& start, const engine::Vector3& end);

    bool updateDistance = false;

public:
    template <class F>
    static void Fields(F& f) {
        f("startPoint", &LevelProgression::startPoint);
        f("endPoint", &LevelProgression::endPoint);
        f("playerTransform", &LevelProgression::playerTransform);
        f("levelDistance", &LevelProgression::levelDistance);
        f("currentPosition", &LevelProgression::currentPosition);
        f("endPosition", &LevelProgression::endPosition);
        f("startPosition", &LevelProgression::startPosition);
        f("progressionSlider", &LevelProgression::progressionSlider);
        f("currentLevelLabel", &LevelProgression::currentLevelLabel);
    }
};

}  // namespace Velmora::Level
