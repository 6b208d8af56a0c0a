/*
 * Counts a slider down from the start-to-end distance to zero. SetDistance has to run first: it
 * sets the slider's range and the flag without which Update does nothing.
 */
#include "game/state/LevelProgression.h"

#include <cmath>
#include <string>

#include "game/state/StaticManager.h"

namespace Velmora::Level {
namespace {
// Closer than this to the end counts as there, so the bar empties fully before the finish.
constexpr float kArrivedDistance = 1.0f;
}  // namespace

float LevelProgression::FastDistance(const engine::Vector3& start, const engine::Vector3& end) {
    // Only x counts: from x 10 to x 100 is 90, whatever y and z are.
    return std::fabs(start.x - end.x);
}

void LevelProgression::SetDistance() {
    // With either point missing, the maximum comes from the current levelDistance, which Update
    // overwrites with the distance left.
    if (startPoint && endPoint) {
        levelDistance =
            FastDistance(startPoint->transform().position(), endPoint->transform().position());
    }
    if (progressionSlider) {
        progressionSlider->SetMaxValue(levelDistance);
        progressionSlider->SetValue(progressionSlider->maxValue());
    }
    if (currentLevelLabel) {
        currentLevelLabel->text = std::to_string(StaticManager::levelID);
    }
    updateDistance = true;
}

void LevelProgression::Update() {
    if (!updateDistance || !playerTransform || !endPoint) {
        return;
    }
    float d =
        FastDistance(playerTransform->transform().position(), endPoint->transform().position());
    if (d < kArrivedDistance) {
        d = 0;
    }
    levelDistance = d;
    if (progressionSlider) {
        progressionSlider->SetValue(d);
    }
}

}  // namespace Velmora::Level
