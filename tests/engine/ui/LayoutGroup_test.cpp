/*
 * Checks how row and column groups place and size their children, in two ways. The earlier tests
 * compare with positions worked out by hand, either after a direct SetLayout or after the UI
 * system's own pass. The later ones build a nested Panel and check which changes make a group lay
 * itself out again, and that the result equals a forced layout of the same state. An outer group
 * has to run before the groups inside it, because it sets the width they divide up.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
    // Anchors and pivot at the bottom left make the anchored position the bar's own corner, so it
    // spans x 60 to 660 and y 100 to 300 on the canvas. No layout runs here: a test first sets
    // padding, spacing and flags, then triggers the layout itself.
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
        // The order is left, right, top, bottom: a left aligned row starts at 60 + 20 = 80, a
        // right aligned one at 660 - 30 - 250 = 380.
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
    // The position is the child's centre, 60 + 100 / 2 = 110, so its slot is measured by the
    // unscaled width of 100 and not by the 20 it shows.
    EXPECT_NEAR(bar.children[0]->transform().position().x, 110, 1e-3f);
    // One gap is counted: 60 + 100 + 5 = 165. If the two skipped children kept their slots, this
    // would be 60 + 3 * 105 = 375.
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
    // The widths have 600 - 20 padding - 2 * 20 spacing = 540 to use, and the wish takes 160 of
    // that. A share is about 126.67, so the first child becomes about 286.67 wide and the second
    // starts near 70 + 286.67 + 20 = 376.67.
    const float share = 380.0f / 3;
    ExpectRect(bar.ChildRect(0), {70, 110, 160 + share, 180});
    ExpectRect(bar.ChildRect(1), {70 + 160 + share + 20, 110, share, 180});
    ExpectRect(bar.ChildRect(2), {70 + 160 + 2 * share + 40, 110, share, 180});

    // Expanding without control spreads the slots (180 each); a child sits in its slot by
    // alignment, at its own size.
    bar.group->childControlWidth = false;
    bar.group->childControlHeight = false;
    bar.group->childAlignment = TextAnchor::MiddleCenter;
    // The controlled pass wrote its own sizes into the children, so they need their original ones
    // back before a pass that keeps each child's size.
    for (engine::RectTransform* child : bar.children) {
        child->SetSizeDelta({100, 40});
    }
    bar.group->SetLayout();
    // The middle slot starts at 70 + 180 + 20 = 270; a 100 wide child leaves 80 of its 180 spare,
    // so it starts 40 further on. Vertically it is 110 + (180 - 40) / 2 = 180.
    ExpectRect(bar.ChildRect(1), {310, 180, 100, 40});
}

TEST(LayoutGroup, VerticalGroupsStackFromTheTop) {
    uitest::UiTestScene scene;
    Bar bar(scene, {{100, 40}, {200, 60}}, true);
    bar.group->spacing = 10;
    bar.group->childAlignment = TextAnchor::UpperCenter;
    bar.group->SetLayout();
    // Each child is centred by its own width, here 60 + (600 - 100) / 2 = 310. The stack runs down
    // from the top edge: 300 - 40 = 260, then 260 - 10 - 60 = 190.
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
    // Adding the inner group first makes creation order the wrong order: a pass that followed it
    // would split the row's old width of 100 into cells of 50.
    auto* inner = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    inner->childControlWidth = inner->childForceExpandWidth = true;
    auto* outer = column->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    outer->childControlWidth = outer->childForceExpandWidth = true;

    // One group is on the canvas but inactive, the other is active but has no canvas above it.
    // Both control widths and their children have no wish, so laying either out would change its
    // child's width from 10.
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

// Skipping unchanged groups ----------------------------------------------------------------------

// A panel stretched over the canvas holds a column that sizes two rows: row A controls its
// children's widths from their wishes, row B centres children of their own sizes and holds one
// switched off. Between frames the UI system lays out only what changed; a test compares that
// with a layout computed afresh from the same state.
struct Panel {
    // On the 720 x 1280 canvas the panel measures 640 x 880, and the column's side padding of 10 +
    // 10 leaves each row 620 wide. The rows therefore depend on the panel and, through its
    // anchors, on the screen size.
    explicit Panel(uitest::UiTestScene& scene) : scene(scene) {
        panel = scene.Element("panel", nullptr, {-80, -400});
        panel->SetAnchors({0, 0}, {1, 1});
        column = panel->gameObject().AddComponent<engine::VerticalLayoutGroup>();
        column->padding = {10, 10, 20, 20};
        column->spacing = 12;
        column->childControlWidth = column->childForceExpandWidth = true;
        rowA = Row("row A", engine::TextAnchor::MiddleLeft);
        rowA.group->childControlWidth = true;
        rowB = Row("row B", engine::TextAnchor::MiddleCenter);
        for (float wish : {120.0f, 60.0f, 90.0f}) {
            engine::RectTransform* child = scene.Element("a", &rowA.rect->transform(), {10, 30});
            wishes.push_back(child->gameObject().AddComponent<engine::LayoutElement>());
            wishes.back()->preferredWidth = wish;
            rowA.children.push_back(child);
        }
        for (float width : {40.0f, 70.0f, 50.0f}) {
            rowB.children.push_back(scene.Element("b", &rowB.rect->transform(), {width, 44}));
        }
        // Switched off before the first frame, so row B starts with 40 + 8 + 50 = 98 centred in
        // 620, 261 from the row's left edge. With this child on, the total is 176 and the row's
        // content starts at 222.
        rowB.children[1]->gameObject().SetActive(false);
        scene.world.Frame();
    }

    struct GroupedRow {
        engine::RectTransform* rect = nullptr;
        engine::HorizontalLayoutGroup* group = nullptr;
        std::vector<engine::RectTransform*> children;
    };
    GroupedRow Row(const char* name, engine::TextAnchor alignment) {
        GroupedRow row;
        row.rect = scene.Element(name, &panel->transform(), {100, 80});
        row.group = row.rect->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        row.group->spacing = 8;
        row.group->childAlignment = alignment;
        return row;
    }

    struct Placement {
        const engine::RectTransform* rect;
        Rect onCanvas;
        engine::Vector3 local;
        Vector2 sizeDelta;
        bool operator==(const Placement&) const = default;
    };
    std::vector<Placement> Placements() const {
        std::vector<Placement> out;
        for (const GroupedRow* row : {&rowA, &rowB}) {
            out.push_back({row->rect, row->rect->canvasRect(),
                           row->rect->transform().localPosition(), row->rect->sizeDelta()});
            // Walks the live transform children, because the children vector is not updated when a
            // case adds, destroys or reorders a child.
            for (const engine::Transform* t : row->rect->transform().children()) {
                const auto* rt = t->gameObject().GetComponent<engine::RectTransform>();
                out.push_back({rt, rt->canvasRect(), t->localPosition(), rt->sizeDelta()});
            }
        }
        return out;
    }
    /// Every placement as a layout from scratch gives it, outer group first.
    std::vector<Placement> FreshPlacements() {
        // SetLayout works whether or not anything changed and overwrites the placements in the
        // scene, so a caller has to take its snapshot of the frame's result before calling this.
        column->SetLayout();
        rowA.group->SetLayout();
        rowB.group->SetLayout();
        return Placements();
    }

    uitest::UiTestScene& scene;
    engine::RectTransform* panel = nullptr;
    engine::VerticalLayoutGroup* column = nullptr;
    GroupedRow rowA, rowB;
    std::vector<engine::LayoutElement*> wishes;
};

void ExpectSamePlacements(const std::vector<Panel::Placement>& actual,
                          const std::vector<Panel::Placement>& fresh) {
    // On different lengths ASSERT leaves this helper at once, which keeps the loop from reading
    // past the end of fresh.
    ASSERT_EQ(actual.size(), fresh.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(actual[i].rect->gameObject().name + " #" + std::to_string(i));
        EXPECT_EQ(actual[i].onCanvas, fresh[i].onCanvas);
        EXPECT_EQ(actual[i].local, fresh[i].local);
        EXPECT_EQ(actual[i].sizeDelta, fresh[i].sizeDelta);
    }
}

TEST(LayoutGroup, EveryChangeALayoutReadsIsLaidOutOnTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void(Panel&)> apply;
        bool movesSomething = true;  // false: the layout puts back what the change moved
    };
    const Case cases[] = {
        {"a child grows",
         [](Panel& p) {
             p.rowB.children[0]->SetSizeDelta({65, 44});
         }},
        {"a child is switched on",
         [](Panel& p) { p.rowB.children[1]->gameObject().SetActive(true); }},
        {"a child is switched off",
         [](Panel& p) { p.rowA.children[0]->gameObject().SetActive(false); }},
        {"a child is added",
         [](Panel& p) {
             p.scene.Element("new", &p.rowB.rect->transform(), {30, 30});
         }},
        {"a child is destroyed",
         [](Panel& p) { p.scene.world.Destroy(&p.rowB.children[2]->gameObject()); }},
        {"a child moves to the end",
         [](Panel& p) {
             // Detaching and attaching again makes the child the last sibling, so the widths run
             // 60, 90, 120 instead of 120, 60, 90.
             engine::Transform& first = p.rowA.children[0]->transform();
             first.SetParent(nullptr, false);
             first.SetParent(&p.rowA.rect->transform(), false);
         }},
        {"a child is moved by a tween",
         [](Panel& p) {
             // This disturbs what the layout wrote, not what it was told, so a change check that
             // looked only at settings and sizes would miss it.
             p.rowB.children[0]->transform().SetLocalPosition({5, -3, 0});
         },
         false},
        {"a child's pivot changes",
         [](Panel& p) {
             p.rowB.children[2]->SetPivot({0, 1});
         }},
        {"a wish grows (a longer label)", [](Panel& p) { p.wishes[1]->preferredWidth = 150; }},
        {"a wish is switched off", [](Panel& p) { p.wishes[0]->SetEnabled(false); }},
        {"a wish is removed", [](Panel& p) { p.scene.world.Destroy(p.wishes[2]); }},
        {"a child leaves the layout", [](Panel& p) { p.wishes[1]->ignoreLayout = true; }},
        {"the row's spacing changes", [](Panel& p) { p.rowB.group->spacing = 20; }},
        {"the row's padding changes", [](Panel& p) { p.rowA.group->padding.left = 15; }},
        {"the row's alignment changes",
         [](Panel& p) { p.rowB.group->childAlignment = TextAnchor::LowerRight; }},
        {"the row starts expanding", [](Panel& p) { p.rowA.group->childForceExpandWidth = true; }},
        {"the panel shrinks",
         [](Panel& p) {
             p.panel->SetSizeDelta({-300, -400});
         }},
        {"the window is resized", [](Panel&) { engine::Screen::SetSize(1000, 1300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        uitest::UiTestScene scene;
        Panel panel(scene);
        const auto before = panel.Placements();
        c.apply(panel);
        scene.world.Frame();
        const auto laidOut = panel.Placements();
        // Without this check, a change that moved nothing would match the fresh layout even if the
        // frame had skipped every group.
        EXPECT_EQ(laidOut != before, c.movesSomething);
        ExpectSamePlacements(laidOut, panel.FreshPlacements());
    }
}

TEST(LayoutGroup, OnlyGroupsWhoseInputsChangedAreLaidOutAgain) {
    uitest::UiTestScene scene;
    Panel panel(scene);
    scene.world.Frame();
    EXPECT_FALSE(panel.column->SetLayoutIfChanged());
    EXPECT_FALSE(panel.rowA.group->SetLayoutIfChanged());
    EXPECT_FALSE(panel.rowB.group->SetLayoutIfChanged());

    // The new minimum lies above the preferred 120, so row A has work to do. The column does not
    // react to wishes inside its rows, and nothing row B reads has changed.
    panel.wishes[0]->minWidth = 130;
    EXPECT_FALSE(panel.column->SetLayoutIfChanged());
    EXPECT_TRUE(panel.rowA.group->SetLayoutIfChanged());
    // The sizes and positions a layout writes itself must not count as a change, or the row would
    // be laid out again on every frame.
    EXPECT_FALSE(panel.rowA.group->SetLayoutIfChanged());
    EXPECT_FALSE(panel.rowB.group->SetLayoutIfChanged());
}
