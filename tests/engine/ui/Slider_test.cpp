/*
 * Drives a slider in a headless canvas and checks the value, its normalised form, the fill
 * rectangle and the change notifications together. The scene wires the fill and a listener first,
 * so each later setter call shows up in the layout and in the list of changes. The last test
 * builds its slider by hand, because it needs the build phase that the scene skips.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector2;

struct SliderScene : uitest::UiTestScene {
    SliderScene() {
        engine::RectTransform* body = Element("slider", nullptr, {400, 40});
        fill = Element("fill", &body->transform(), {0, 0});
        slider = body->gameObject().AddComponent<engine::Slider>();
        slider->SetFillRect(fill);
        // The listener captures this scene, and the connection is declared after changes, so it is
        // destroyed before the list it writes to.
        connection = slider->onValueChanged.Connect([this](float v) { changes.push_back(v); });
    }
    engine::RectTransform* fill;
    engine::Slider* slider;
    std::vector<float> changes;
    engine::Connection connection;
};

TEST(Slider, KeepsItsValueInRangeAndStretchesTheFill) {
    SliderScene s;
    s.slider->SetMaxValue(8);
    s.slider->SetValue(2);
    EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0.25f);
    // The slider is 400 wide and centred on a 720 wide screen, so it starts at x 160; a quarter of
    // 400 gives the fill 100.
    EXPECT_EQ(s.fill->canvasRect(), engine::Rect(160, 620, 100, 40));

    s.slider->SetValue(12);
    EXPECT_FLOAT_EQ(s.slider->value(), 8);
    s.slider->SetValue(-3);
    EXPECT_FLOAT_EQ(s.slider->value(), 0);
    EXPECT_FLOAT_EQ(s.fill->canvasRect().width, 0);
    s.slider->SetValue(0);  // no change, no notification
    EXPECT_EQ(s.changes, std::vector<float>({2, 8, 0}));

    // Narrowing the range pulls the value in, and says so.
    s.slider->SetValue(6);
    s.slider->SetMaxValue(4);
    EXPECT_FLOAT_EQ(s.slider->value(), 4);
    EXPECT_EQ(s.changes.back(), 4);
    EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 1);

    s.slider->SetDirection(engine::SliderDirection::RightToLeft);
    s.slider->SetNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(s.slider->value(), 3);
    // Three quarters is 300, now measured from the right edge at 560, so the fill starts at 260.
    EXPECT_EQ(s.fill->canvasRect(), engine::Rect(260, 620, 300, 40));

    s.slider->SetMinValue(4);  // an empty range
    EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0);
}

TEST(Slider, WholeNumbersRoundHalvesToEven) {
    SliderScene s;
    s.slider->SetMaxValue(10);
    s.slider->SetWholeNumbers(true);
    // The last pair shows that the range still holds with whole numbers: 11 ends at 10.
    const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {9.7f, 10}, {11, 10}};
    for (const auto& [given, kept] : cases) {
        s.slider->SetValue(given);
        EXPECT_FLOAT_EQ(s.slider->value(), kept) << given;
    }
}

TEST(Slider, SettingsReadWhileBuildingAreSettledOnWaking) {
    uitest::UiTestScene scene;
    scene.world.BeginBuild();
    engine::GameObject* object = scene.world.CreateObject("slider", &scene.canvasTransform());
    auto* slider = object->AddComponent<engine::Slider>();
    slider->SetValue(7);  // before the maximum, as a scene file may list them
    slider->SetMaxValue(10);
    slider->SetMinValue(5);
    scene.world.EndBuild({object});
    EXPECT_FLOAT_EQ(slider->value(), 7);
    // (7 - 5) / (10 - 5) = 0.4.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

}  // namespace
