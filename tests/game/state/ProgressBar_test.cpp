/*
 * Opens generated scenes in which a progress bar fills in a text label and switches on its child
 * markers, and checks both after one step. BarScene writes the scene text. Each case gets its own
 * world and build list, so the scene count and the open index come from the build and not from the
 * scene.
 */
#include "game/state/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/state/LevelTestWorld.h"

namespace {

std::string BarScene(const std::string& labelText, int markers) {
    std::string children;
    for (int i = 0; i < markers; ++i) {
        children += std::string(i ? "," : "") + R"({"name": "M)" + std::to_string(i) +
                    R"(", "active": false})";
    }
    return R"({"objects": [
        {"name": "Label", "components": [{"type": "Text", "text": ")" +
           labelText + R"("}]},
        {"name": "Bar", "components": [{"type": "ProgressBar", "LevelLabel": {"ref": "Label"}}],
         "children": [)" +
           children + "]}]}";
}

TEST(ProgressBar, ShowsTheSceneNumberOfTheBuildAndTheMarkersReached) {
    struct Case {
        int scenes, open, markers;
        std::string label, shown;
        std::vector<bool> markersOn;
    };
    // The shown number is the open index plus one, and the markers from 0 up to that index are on:
    // index 2 of 12 gives 3/12 and lights three of four. A label without %NUM% keeps its text.
    const Case cases[] = {
        {10, 0, 3, "Level %NUM%", "Level 1/10", {true, false, false}},
        {12, 2, 4, "%NUM% (%NUM%)", "3/12 (3/12)", {true, true, true, false}},
        {12, 5, 3, "Level", "Level", {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        state_test::LevelWorld world;
        std::vector<std::pair<std::string, std::string>> build;
        for (int i = 0; i < c.scenes; ++i) {
            build.push_back({"Level_" + std::to_string(i), BarScene(c.label, c.markers)});
        }
        world->SetBuildList(build);
        world->OpenScene(c.open);
        world->Step();

        EXPECT_EQ(world->Find("Label")->GetComponent<engine::Text>()->text, c.shown);
        std::vector<bool> on;
        for (int i = 0; i < c.markers; ++i) {
            on.push_back(world->Find("Bar/M" + std::to_string(i))->activeSelf());
        }
        EXPECT_EQ(on, c.markersOn);
    }
}

}  // namespace
