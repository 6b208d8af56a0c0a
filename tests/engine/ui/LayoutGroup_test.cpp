#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A 600 x 200 bar whose bottom left corner is at canvas (60, 100), with children of the given
// sizes.
struct Bar {
    explicit Bar(uitest::UiTestScene& scene, const std::vector<Vector2>& sizes,
                 bool vertical = false) {
        engine::RectTransform* rt = scene.Element("bar", nullptr, {600, 200});
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({60, 100});
        if (vertical) {
            group = rt->gameObject().AddComponent<engine::VerticalLayoutGroup>();
        } else {
            group = rt->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        }
        for (Vector2 size : sizes) {
            children.push_back(scene.Element("child", &rt->transform(), size));
        }
    }
    Rect ChildRect(std::size_t i) const { return children[i]->canvasRect(); }

    engine::HorizontalOrVerticalLayoutGroup* group;
    std::vector<engine::RectTransform*> children;
};

TEST(LayoutGroup, LaysChildrenOutInARowByAlignment) {
    struct Case {
        TextAnchor alignment;
        float firstX, y;
    };
    // Children 100, 50 and 80 wide with 10 between: 250 in all, inside 600 less 20 + 30 padding.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 80, 240},  // top padding 20: 300 - 20 - 40 tall child
        {TextAnchor::MiddleCenter, 230,
         175},  // (550 - 250) / 2 spare on the left; (170 - 40) / 2 above
        {TextAnchor::LowerRight, 380, 110},  // bottom padding 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        uitest::UiTestScene scene;
        Bar bar(scene, {{100, 40}, {50, 40}, {80, 40}});
        bar.group->padding = {20, 30, 20, 10};
        bar.group->spacing = 10;
        bar.group->childAlignment = c.alignment;
        bar.group->SetLayout();
        ExpectRect(bar.ChildRect(0), {c.firstX, c.y, 100, 40});
        ExpectRect(bar.ChildRect(1), {c.firstX + 110, c.y, 50, 40});
        ExpectRect(bar.ChildRect(2), {c.firstX + 170, c.y, 80, 40});
    }
}

TEST(LayoutGroup, SwitchedOffAndIgnoredChildrenLeaveNoGap) {
    uitest::UiTestScene scene;
    Bar bar(scene, {{100, 40}, {100, 40}, {100, 40}, {100, 40}});
    bar.group->spacing = 5;
    bar.children[1]->gameObject().SetActive(false);
    bar.children[2]->gameObject().AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    // A child shrinking away keeps its place until it is switched off.
    bar.children[0]->transform().SetLocalScale({0.2f, 0.2f, 1});
    scene.world.Frame();  // the UI system lays groups out every frame
    EXPECT_NEAR(bar.children[0]->transform().position().x, 110, 1e-3f);
    ExpectRect(bar.ChildRect(3), {165, 260, 100, 40});
}

TEST(LayoutGroup, ControlledChildrenShareTheRoomTheyExpandInto) {
    uitest::UiTestScene scene;
    Bar bar(scene, {{100, 40}, {100, 40}, {100, 40}});
    bar.group->padding = {10, 10, 10, 10};
    bar.group->spacing = 20;
    bar.group->childControlWidth = true;
    bar.group->childControlHeight = true;
    bar.group->childForceExpandWidth = true;
    bar.group->childForceExpandHeight = true;
    // The first child asks for 160; on top of that the 380 left over is shared equally, and
    // children without a wish get only their share.
    auto* wish = bar.children[0]->gameObject().AddComponent<engine::LayoutElement>();
    wish->preferredWidth = 160;
    bar.group->SetLayout();
    const float share = 380.0f / 3;
    ExpectRect(bar.ChildRect(0), {70, 110, 160 + share, 180});
    ExpectRect(bar.ChildRect(1), {70 + 160 + share + 20, 110, share, 180});
    ExpectRect(bar.ChildRect(2), {70 + 160 + 2 * share + 40, 110, share, 180});

    // Expanding without control spreads the slots (180 each); a child sits in its slot by
    // alignment, at its own size.
    bar.group->childControlWidth = false;
    bar.group->childControlHeight = false;
    bar.group->childAlignment = TextAnchor::MiddleCenter;
    for (engine::RectTransform* child : bar.children) {
        child->SetSizeDelta({100, 40});
    }
    bar.group->SetLayout();
    ExpectRect(bar.ChildRect(1), {310, 180, 100, 40});
}

TEST(LayoutGroup, VerticalGroupsStackFromTheTop) {
    uitest::UiTestScene scene;
    Bar bar(scene, {{100, 40}, {200, 60}}, true);
    bar.group->spacing = 10;
    bar.group->childAlignment = TextAnchor::UpperCenter;
    bar.group->SetLayout();
    ExpectRect(bar.ChildRect(0), {310, 260, 100, 40});
    ExpectRect(bar.ChildRect(1), {260, 190, 200, 60});
}

// The UI system's own pass: an outer group sizes the row an inner group then fills, whatever
// order the groups were made in; groups that are switched off or on no canvas are left alone.
TEST(LayoutGroup, TheUISystemLaysOutOuterGroupsFirstAndOnlyLiveOnesOnACanvas) {
    uitest::UiTestScene scene;
    engine::RectTransform* column = scene.Element("column", nullptr, {600, 400});
    engine::RectTransform* row = scene.Element("row", &column->transform(), {100, 50});
    std::vector<engine::RectTransform*> cells = {scene.Element("a", &row->transform(), {10, 10}),
                                                 scene.Element("b", &row->transform(), {10, 10})};
    auto* inner = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    inner->childControlWidth = inner->childForceExpandWidth = true;
    auto* outer = column->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    outer->childControlWidth = outer->childForceExpandWidth = true;

    engine::RectTransform* hidden = scene.Element("hidden", nullptr, {200, 50});
    engine::RectTransform* hiddenChild = scene.Element("c", &hidden->transform(), {10, 10});
    hidden->gameObject().AddComponent<engine::HorizontalLayoutGroup>()->childControlWidth = true;
    hidden->gameObject().SetActive(false);
    engine::GameObject* loose = scene.world.CreateObject("loose");
    loose->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 50});
    engine::GameObject* looseChild = scene.world.CreateObject("d", &loose->transform());
    looseChild->AddComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
    loose->AddComponent<engine::HorizontalLayoutGroup>()->childControlWidth = true;

    engine::UISystem::RefreshLayout();
    EXPECT_NEAR(row->size().x, 600, 1e-3f);
    EXPECT_NEAR(cells[0]->size().x, 300, 1e-3f);
    EXPECT_NEAR(cells[1]->size().x, 300, 1e-3f);
    EXPECT_NEAR(hiddenChild->size().x, 10, 1e-3f);
    EXPECT_NEAR(looseChild->GetComponent<engine::RectTransform>()->size().x, 10, 1e-3f);
}

}  // namespace
