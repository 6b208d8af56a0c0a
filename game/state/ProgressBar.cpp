/*
 * Works once, in Start: the active scene's build index gives the number that both the label text
 * and the markers use.
 */
#include "game/state/ProgressBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Velmora::Level {
namespace {

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contained the
    // placeholder could not loop forever.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

void ProgressBar::Start() {
    // Build indices count from 0: index 2 of 10 scenes shows "3/10".
    const int reached = engine::SceneManager::GetActiveScene().buildIndex + 1;
    const int total = engine::SceneManager::sceneCountInBuildSettings();
    if (LevelLabel) {
        ReplaceAll(LevelLabel->text, "%NUM%",
                   std::to_string(reached) + "/" + std::to_string(total));
    }
    const auto& markers = transform().children();
    // Stops at the shorter of the two counts; markers past `reached` keep their state.
    for (int i = 0; i < reached && i < static_cast<int>(markers.size()); ++i) {
        markers[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
    }
}

}  // namespace Velmora::Level
