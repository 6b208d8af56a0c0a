// The boxes of the level canvas's HUD as shipped: no two of them share pixels, so no label can
// run under a panel beside it however its text grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameContent.h"
#include "game/runtime/GameTypes.h"
#include "support/TestWorld.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(HudLayout, NoTwoBoxesOfTheHudOverlap) {
    RegisterAllTypes();
    RegisterGameContent();
    TestWorld world{TestWorldOptions{.assetRoot = CELLMATES_ASSETS_DIR}};
    ASSERT_NE(world.Instantiate("Level/Canvas"), nullptr);
    world.Step();
    // The progress track and its markers share one box on purpose; the track stands for both.
    const std::vector<std::string> names = {"SettingsOpen", "Bank",       "Restart",
                                            "Upgrade 0",    "Upgrade 1",  "LevelLabel",
                                            "Track",        "LevelMoney", "Fill"};
    std::vector<engine::Rect> boxes;
    for (const std::string& name : names) {
        engine::GameObject* object = world.Find("Canvas/InGame/Hud/" + name);
        ASSERT_NE(object, nullptr) << name;
        auto* rect = object->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        boxes.push_back(rect->canvasRect());
        ASSERT_GT(boxes.back().width, 0) << name;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                << names[i] << " [" << boxes[i].x << ", " << boxes[i].xMax() << "] x ["
                << boxes[i].y << ", " << boxes[i].yMax() << "] and " << names[j] << " ["
                << boxes[j].x << ", " << boxes[j].xMax() << "] x [" << boxes[j].y << ", "
                << boxes[j].yMax() << "]";
        }
    }
}

}  // namespace
