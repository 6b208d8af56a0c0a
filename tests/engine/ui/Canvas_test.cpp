#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector2;

struct ScaleCase {
    int width, height;
    float match;
    float scale;
    Vector2 canvasSize;
};

TEST(Canvas, ScalesToTheScreenByBlendingWidthAndHeightOnALogScale) {
    const ScaleCase cases[] = {
        {720, 1280, 0.0f, 1.0f, {720, 1280}},
        {1440, 2560, 0.0f, 2.0f, {720, 1280}},
        {1080, 1920, 1.0f, 1.5f, {720, 1280}},
        // A wider screen: matching width keeps 720 across and shows less height ...
        {1080, 1280, 0.0f, 1.5f, {720, 853.333f}},
        // ... matching height keeps 1280 tall and shows more width.
        {1080, 1280, 1.0f, 1.0f, {1080, 1280}},
        // Halfway between 2x (width) and 1x (height) on a log scale is sqrt(2), not 1.5.
        {1440, 1280, 0.5f, 1.41421f, {1018.23f, 905.097f}},
        {360, 1280, 0.5f, 0.707107f, {509.117f, 1810.19f}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        uitest::UiTestScene scene;
        scene.canvas->matchWidthOrHeight = c.match;
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(scene.canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(scene.canvas->size().x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(scene.canvas->size().y, c.canvasSize.y, 0.01f);
        // The canvas's own rectangle covers the whole screen.
        const engine::Rect screen =
            scene.canvas->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_NEAR(screen.x, 0, 0.01f);
        EXPECT_NEAR(screen.y, 0, 0.01f);
        EXPECT_NEAR(screen.width, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(screen.height, static_cast<float>(c.height), 0.01f);
    }
}

TEST(Canvas, UnusableSizesScaleByOne) {
    EXPECT_EQ(engine::Canvas::ScaleFor({0, 1280}, {720, 1280}, 0), 1.0f);
    EXPECT_EQ(engine::Canvas::ScaleFor({720, 1280}, {0, 0}, 0.5f), 1.0f);
}

TEST(Canvas, ConvertsBetweenScreenAndCanvasPixels) {
    uitest::UiTestScene scene;
    engine::Screen::SetSize(1440, 2560);
    const Vector2 canvasPoint = scene.canvas->ScreenToCanvas({720, 100});
    EXPECT_EQ(canvasPoint, Vector2(360, 50));
    EXPECT_EQ(scene.canvas->CanvasToScreen(canvasPoint), Vector2(720, 100));
}

}  // namespace
