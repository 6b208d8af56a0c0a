/*
 * One test hangs a group on a window and another on the panel inside it, then asks what both
 * amount to for an icon inside the panel. The blocks build on each other: each changes fields on
 * top of what earlier blocks left behind and calls For again, so their order matters.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

namespace {

TEST(CanvasGroup, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    uitest::UiTestScene scene;
    engine::RectTransform* window = scene.Element("window", nullptr, {720, 1280});
    engine::RectTransform* panel = scene.Element("panel", &window->transform(), {300, 300});
    engine::Image* icon = scene.Box("icon", {50, 50}, {0, 0}, &panel->transform());
    auto* outer = window->gameObject().AddComponent<engine::CanvasGroup>();
    auto* inner = panel->gameObject().AddComponent<engine::CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.4f;
    icon->color.a = 0.5f;

    auto combined = engine::CanvasGroup::For(icon->gameObject());
    EXPECT_FLOAT_EQ(combined.alpha, 0.2f);
    EXPECT_TRUE(combined.interactable);
    EXPECT_TRUE(combined.blocksRaycasts);
    // The icon's own alpha comes on top of what For reports: 0.5 * 0.5 * 0.4 = 0.1, against 0.2
    // for the groups alone.
    EXPECT_FLOAT_EQ(icon->drawColor().a, 0.1f);

    outer->interactable = false;
    inner->blocksRaycasts = false;
    combined = engine::CanvasGroup::For(icon->gameObject());
    EXPECT_FALSE(combined.interactable);
    EXPECT_FALSE(combined.blocksRaycasts);

    // A group that ignores its parents stops the walk, but still counts itself.
    inner->ignoreParentGroups = true;
    combined = engine::CanvasGroup::For(icon->gameObject());
    EXPECT_FLOAT_EQ(combined.alpha, 0.4f);
    // True although outer is still not interactable, because the walk ends at inner.
    EXPECT_TRUE(combined.interactable);
    EXPECT_FALSE(combined.blocksRaycasts);

    // A disabled group has no say; an overshooting alpha counts as clamped.
    inner->SetEnabled(false);
    outer->alpha = 1.3f;
    combined = engine::CanvasGroup::For(icon->gameObject());
    EXPECT_FLOAT_EQ(combined.alpha, 1.0f);
    EXPECT_FALSE(combined.interactable);
    EXPECT_TRUE(combined.blocksRaycasts);
}

}  // namespace
