/*
 * Runs tweens on UI components frame by frame and compares the values with what the elapsed time
 * predicts. Each test starts a tween, advances the world by a counted number of frames and reads
 * the component. Linear easing is used where a value halfway is checked, so that it can be worked
 * out by hand.
 */
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Vector2;

void Frames(uitest::UiTestScene& scene, int n) {
    for (int i = 0; i < n; ++i) {
        scene.world.Frame();
    }
}

// Frames are 1/120 s; a tween made before a frame takes its first step in that frame.
TEST(UITweens, FadeAGroupFromWhereverItIsWhenTheTweenBegins) {
    uitest::UiTestScene scene;
    auto* group = scene.Element("window", nullptr, {720, 1280})
                      ->gameObject()
                      .AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    bool completed = false;
    engine::TweenAlpha(*group, 1, 0.5f)->SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] {
        completed = true;
    });
    group->alpha = 0.6f;  // changed before the delay is over: the fade starts here
    Frames(scene, 30 + 30);
    // The first 30 frames use up the delay and the next 30 are half of the 0.5 s fade: 0.6 + (1 -
    // 0.6) * 0.5 = 0.8. A start value taken at creation, 0, would give 0.5.
    EXPECT_NEAR(group->alpha, 0.8f, 1e-3f);
    Frames(scene, 31);  // one frame spare: summed 1/120 s steps may fall just short of 0.5 s
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(completed);
}

TEST(UITweens, ColourAndAlphaOfGraphics) {
    uitest::UiTestScene scene;
    engine::Image* image = scene.Box("star", {50, 50});
    auto* label =
        scene.world.CreateObject("label", &scene.canvasTransform())->AddComponent<engine::Text>();
    image->color = Color(1, 0.5f, 0, 1);
    label->color = Color(0, 0, 0, 1);
    engine::TweenAlpha(*image, 0, 0.25f)->SetEase(Ease::Linear);
    engine::TweenColor(*label, Color(1, 1, 1, 0.5f), 0.25f)->SetEase(Ease::Linear);
    Frames(scene, 15);
    // After 15 of 30 frames alpha is halfway from 1 to 0, and the other channels are left alone.
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image->color.g, 0.5f);
    EXPECT_NEAR(label->color.r, 0.5f, 1e-4f);
    // Halfway from 1 to 0.5.
    EXPECT_NEAR(label->color.a, 0.75f, 1e-4f);
    Frames(scene, 15);
    // The end value is compared exactly: a finished tween lands on its target, not near it.
    EXPECT_EQ(image->color, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(label->color, Color(1, 1, 1, 0.5f));
}

TEST(UITweens, MoveTheAnchoredPositionWithOvershoot) {
    uitest::UiTestScene scene;
    engine::RectTransform* panel = scene.Element("panel", nullptr, {200, 100}, {0, -400});
    engine::TweenAnchoredPosition(*panel, {0, 0}, 0.5f)->SetEase(Ease::OutBack);
    // Starts below the panel's first position of -400, so the first frame already replaces it.
    float highest = -1000;
    for (int i = 0; i < 60; ++i) {
        scene.world.Frame();
        highest = std::max(highest, panel->anchoredPosition().y);
    }
    EXPECT_GT(highest, 1.0f);  // out-back passes the end before settling on it
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 0));
}

TEST(UITweens, StoppingTheObjectsTweensStopsThem) {
    uitest::UiTestScene scene;
    engine::Image* image = scene.Box("arrow", {50, 50});
    engine::RectTransform* rt = image->rectTransform();
    engine::TweenAlpha(*image, 0, 1);
    engine::TweenAnchoredPosition(*rt, {100, 0}, 1);
    Frames(scene, 10);
    // The tweens were made on two components, yet both are found through the object that owns
    // them.
    EXPECT_EQ(engine::Tweens(scene.world).KillTarget(&image->gameObject()), 2);
    const float alpha = image->color.a;
    const Vector2 position = rt->anchoredPosition();
    Frames(scene, 10);
    EXPECT_EQ(image->color.a, alpha);
    EXPECT_EQ(rt->anchoredPosition(), position);

    // A tween whose component goes away while its object stays simply stops applying.
    engine::TweenAlpha(*image, 1, 1);
    engine::Destroy(image);
    Frames(scene, 10);
    // The tween has run for 10 of its 120 frames, so it still counts as active although its image
    // is gone.
    EXPECT_EQ(engine::Tweens(scene.world).activeCount(), 1u);
}

}  // namespace
