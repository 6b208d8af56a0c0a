/*
 * Checks that the progress slider shows how far the player still is from the end point.
 * SetDistance fixes the slider's maximum from the start and end points, and from then on each
 * world step updates the value from the player's position. Only the x axis counts.
 */
#include "game/state/LevelProgression.h"

#include <gtest/gtest.h>

#include "tests/game/state/LevelTestWorld.h"

namespace {

using Velmora::Level::LevelProgression;

class LevelProgressionTest : public ::testing::Test {
protected:
    LevelProgressionTest() {
        world->LoadScene(R"({"objects": [
            {"name": "Start", "transform": {"position": [-4, 0, 0]}},
            {"name": "End", "transform": {"position": [10, 0, 3]}},
            {"name": "Player", "transform": {"position": [-4, 0, 0]}},
            {"name": "Slider", "components": [{"type": "Slider"}]},
            {"name": "Label", "components": [{"type": "Text"}]},
            {"name": "Progress", "components": [{"type": "LevelProgression",
                "startPoint": {"ref": "Start"}, "endPoint": {"ref": "End"},
                "playerTransform": {"ref": "Player"}, "progressionSlider": {"ref": "Slider"},
                "currentLevelLabel": {"ref": "Label"}}]}
        ]})");
        progression = world->Find("Progress")->GetComponent<LevelProgression>();
        slider = world->Find("Slider")->GetComponent<engine::Slider>();
        player = world->Find("Player");
    }

    void MovePlayerTo(float x) {
        // The y and z values lie off the line between the points, so a distance that used them
        // would give other numbers.
        player->transform().SetPosition({x, 5, -2});
        world->Step();
    }

    state_test::LevelWorld world;
    LevelProgression* progression = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(LevelProgressionTest, TheSliderEmptiesAsThePlayerNearsTheEnd) {
    MovePlayerTo(2);
    EXPECT_EQ(slider->value(), 0.0f) << "nothing follows before SetDistance";

    StaticManager::levelID = 6;
    progression->SetDistance();
    // From x -4 to x 10 is 14. The end point's z of 3 would make a straight-line distance longer.
    EXPECT_EQ(slider->maxValue(), 14.0f);
    EXPECT_EQ(slider->value(), 14.0f);
    EXPECT_EQ(world->Find("Label")->GetComponent<engine::Text>()->text, "6");

    // At 9.5 the half unit left shows as 0, so the slider works in whole units. At 11 the player
    // is one unit past the end and it shows 1, a distance without sign.
    const std::pair<float, float> positions[] = {{2, 8}, {9, 1}, {9.5f, 0}, {11, 1}};
    for (auto [x, shown] : positions) {
        MovePlayerTo(x);
        EXPECT_FLOAT_EQ(slider->value(), shown) << "player at x " << x;
        EXPECT_FLOAT_EQ(progression->levelDistance, shown);
    }
}

}  // namespace
