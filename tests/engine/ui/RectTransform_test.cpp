/*
 * Places elements on a 720 x 1280 canvas and checks the rectangles that follow from anchors,
 * pivot, size delta and anchored position. The size is the span between the anchors times the
 * parent's size, plus the size delta; the anchored position then sets where the pivot goes. The
 * later tests change the screen, the parent or the transform underneath an element and read it
 * again, to show that the rectangle follows while the anchored position stays, or is derived anew
 * when the transform itself is moved.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect canvasRect;
};

TEST(RectTransform, RectFollowsAnchorsPivotAndAnchoredPosition) {
    // In the centred case the anchors meet at (360, 640), so the pivot lands on (370, 660) and the
    // corner on (370 - 50, 660 - 25) = (320, 635). In the last case the anchors span x 180 to 540,
    // and pivot 0 measures from the left one: 180 + 10 = 190.
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {320, 635, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {10, 20, 700, 1240}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {610, 1170, 100, 100}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {80, 40}, {5, 5}, {5, 5, 80, 40}},
        {"bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -30}, {0, 1050, 720, 200}},
        // The anchored position is the pivot's offset from the anchors blended by the pivot.
        {"stretched, pivot at a corner",
         {0.25f, 0},
         {0.75f, 0.5f},
         {0, 0},
         {0, 0},
         {10, 0},
         {190, 0, 360, 640}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UiTestScene scene;
        engine::RectTransform* rt = scene.Element("e", nullptr, {0, 0});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->canvasRect(), c.canvasRect);
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
        // On a screen twice the size everything is twice as far from the bottom left.
        engine::Screen::SetSize(1440, 2560);
        const Rect r = c.canvasRect;
        ExpectRect(rt->screenRect(), {r.x * 2, r.y * 2, r.width * 2, r.height * 2});
        // The canvas is still 720 x 1280 at twice the scale, so only the screen rectangle doubles.
        ExpectRect(rt->canvasRect(), r);
    }
}

TEST(RectTransform, ChildRectsAreRelativeToTheirParent) {
    uitest::UiTestScene scene;
    engine::RectTransform* panel = scene.Element("panel", nullptr, {400, 300}, {100, 0});
    engine::RectTransform* child = scene.Element("child", &panel->transform(), {0, 0});
    child->SetAnchors({0, 0}, {0.5f, 1});
    child->SetPivot({0, 0});
    child->SetSizeDelta({-10, 0});
    // The panel spans x 260 to 660 and y 490 to 790. The child's anchors cover its left half, 200
    // wide, and the size delta takes 10 off that.
    ExpectRect(child->canvasRect(), {260, 490, 190, 300});
    // The child's world position is in screen pixels.
    EXPECT_NEAR(child->transform().position().x, 260, 1e-3f);
    EXPECT_NEAR(child->transform().position().y, 490, 1e-3f);
}

TEST(RectTransform, LocalScaleAppliesAboutThePivot) {
    uitest::UiTestScene scene;
    engine::RectTransform* rt = scene.Element("e", nullptr, {100, 100});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({100, 500});
    rt->transform().SetLocalScale({2, 0.5f, 1});
    // The top left pivot stays at (100, 500): the width doubles to the right, and the halved
    // height of 50 hangs below, from 450 to 500.
    ExpectRect(rt->canvasRect(), {100, 450, 200, 50});

    rt->transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(rt->ContainsScreenPoint({100, 500}));  // collapsed onto its pivot: no area
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    uitest::UiTestScene scene;
    engine::RectTransform* rt = scene.Element("label", nullptr, {200, 50});
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetAnchoredPosition({150, -100});
    const Vector3 world = rt->transform().position();
    EXPECT_NEAR(world.x, 150, 1e-3f);
    // The anchors sit at the top left corner, (0, 1280), so an offset of -100 gives 1180. The same
    // sum backwards turns the world height 640 further down into 640 - 1280 = -640.
    EXPECT_NEAR(world.y, 1180, 1e-3f);

    rt->transform().SetLocalPosition(rt->transform().localPosition() + Vector3(-40, 0, 0));
    EXPECT_NEAR(rt->anchoredPosition().x, 110, 1e-3f);
    rt->transform().SetPosition({300, 640, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -640, 1e-3f);
}

TEST(RectTransform, ElementsKeepTheirAnchoredPositionsWhenTheScreenChanges) {
    uitest::UiTestScene scene;
    engine::RectTransform* corner = scene.Element("corner", nullptr, {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-20, -20});
    engine::RectTransform* inner = scene.Element("inner", &corner->transform(), {0, 0});
    inner->SetAnchors({0, 0}, {1, 1});

    engine::Screen::SetSize(1080, 1280);  // canvas becomes 720 x 853.33
    scene.world.Frame();
    EXPECT_NEAR(corner->anchoredPosition().x, -20, 1e-3f);
    // The offsets from the top right corner hold: 720 - 20 - 100 = 600 across and 853.33 - 20 -
    // 100 = 733.33 up.
    ExpectRect(corner->canvasRect(), {600, 733.333f, 100, 100});
    ExpectRect(inner->canvasRect(), {600, 733.333f, 100, 100});

    scene.canvas->matchWidthOrHeight = 1;  // canvas becomes 1080 x 1280
    scene.canvas->Refresh();
    ExpectRect(corner->canvasRect(), {960, 1160, 100, 100});
}

TEST(RectTransform, ResizingAParentKeepsItsChildrenAnchored) {
    uitest::UiTestScene scene;
    engine::RectTransform* panel = scene.Element("panel", nullptr, {200, 200});
    engine::RectTransform* topEdge = scene.Element("top", &panel->transform(), {0, 20});
    topEdge->SetAnchors({0, 1}, {1, 1});
    topEdge->SetPivot({0.5f, 1});
    engine::RectTransform* dot = scene.Element("dot", &topEdge->transform(), {10, 10});
    dot->SetAnchors({1, 0.5f}, {1, 0.5f});

    panel->SetSizeDelta({400, 600});
    // The panel now spans x 160 to 560 and y 340 to 940, and the top edge takes its full width
    // just below 940. The dot is a grandchild, so the resize has to reach two levels down: its
    // anchor moves to (560, 930), and half its size is taken off each way.
    ExpectRect(topEdge->canvasRect(), {160, 920, 400, 20});
    ExpectRect(dot->canvasRect(), {555, 925, 10, 10});

    // A pivot change keeps the anchored position, so the rectangle moves around it.
    dot->SetPivot({0, 0});
    ExpectRect(dot->canvasRect(), {560, 930, 10, 10});
}

// A stretched bar read at once after each change of what it hangs from: measuring remembers
// which rectangle the parent has, and that must never outlive a change of parent.
TEST(RectTransform, ARectReadRightAfterItsParentChangesFollowsTheNewParent) {
    uitest::UiTestScene scene;
    engine::RectTransform* wide = scene.Element("wide", nullptr, {400, 100});
    engine::RectTransform* narrow = scene.Element("narrow", nullptr, {120, 60});
    engine::RectTransform* bar = scene.Element("bar", &wide->transform(), {-20, -10});
    bar->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(bar->size(), Vector2(380, 90));

    bar->transform().SetParent(&narrow->transform(), false);
    EXPECT_EQ(bar->size(), Vector2(100, 50));
    narrow->SetSizeDelta({220, 60});
    EXPECT_EQ(bar->size(), Vector2(200, 50));

    // A parent without a rectangle of its own gives nothing to stretch over.
    engine::GameObject* plain = scene.world.CreateObject("plain", &scene.canvasTransform());
    bar->transform().SetParent(&plain->transform(), false);
    // With no parent rectangle the anchors span nothing and the size is the bare size delta, which
    // is not clamped at zero.
    EXPECT_EQ(bar->size(), Vector2(-20, -10));
    bar->transform().SetParent(&wide->transform(), false);
    EXPECT_EQ(bar->size(), Vector2(380, 90));

    // The parent's rectangle is destroyed, then the object gets a new one.
    engine::GameObject& wideObject = wide->gameObject();
    scene.world.Destroy(wide);
    scene.world.Frame();
    EXPECT_EQ(bar->size(), Vector2(-20, -10));
    wideObject.AddComponent<engine::RectTransform>()->SetSizeDelta({40, 30});
    EXPECT_EQ(bar->size(), Vector2(20, 20));
}

}  // namespace
