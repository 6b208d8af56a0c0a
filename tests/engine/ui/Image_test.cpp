/*
 * Works out by hand which part of a 200 x 100 box an image covers, once with the sprite's
 * proportions kept and once with the image partly filled. The rectangles are relative to the
 * pivot, so a centred box starts at (-100, -50).
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::FillMethod;
using engine::ImageType;
using engine::Rect;

TEST(Image, PreservedAspectFitsTheSpriteTowardsThePivot) {
    uitest::UiTestScene scene;
    engine::Image* image = scene.Box("flag", {200, 100});
    image->sprite = std::make_shared<engine::Sprite>("flag", 50, 100);  // tall
    EXPECT_EQ(image->drawRect(), Rect(-100, -50, 200, 100));
    image->preserveAspect = true;
    // The tall sprite fits at scale min(200 / 50, 100 / 100) = 1, and the centred pivot puts half
    // of its 50 width on either side.
    EXPECT_EQ(image->drawRect(), Rect(-25, -50, 50, 100));
    image->rectTransform()->SetPivot({0, 0.5f});
    EXPECT_EQ(image->drawRect(), Rect(0, -50, 50, 100));
    image->sprite = std::make_shared<engine::Sprite>("banner", 400, 100);  // wide
    // The scale is now min(200 / 400, 100 / 100) = 0.5, giving 200 x 50.
    EXPECT_EQ(image->drawRect(), Rect(0, -25, 200, 50));
}

TEST(Image, FilledImagesShowPartOfTheirRect) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect shown;
    };
    // Origin 1 fills from the far edge: a quarter of 200 is 50, so it starts at 100 - 50 = 50. A
    // radial fill reports the whole rectangle whatever its amount.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
        {FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
        {FillMethod::Vertical, 1, 1.5f, {-100, -50, 200, 100}},  // clamped to full
        {FillMethod::Radial360, 0, 0.3f, {-100, -50, 200, 100}},
    };
    for (const Case& c : cases) {
        uitest::UiTestScene scene;
        engine::Image* image = scene.Box("bar", {200, 100});
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        EXPECT_EQ(image->filledRect(), c.shown) << static_cast<int>(c.method) << " " << c.origin;
    }
}

}  // namespace
