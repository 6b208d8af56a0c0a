/*
 * Checks how the UI tree becomes vertices and batches in screen pixels, and how radial fills are
 * outlined. The collecting tests build a canvas, refresh its layout and read the list back:
 * neighbouring elements with the same texture share a batch, while a change of texture starts a
 * new one. Each quad or glyph takes six vertices, so offsets into the vertex list can be worked
 * out by counting. The last test calls RadialFillOutline directly, without a scene.
 */
#include "engine/render/gl/UiCollect.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Baked once, on first use, and then shared by the tests. A failed bake is reported with EXPECT
// because ASSERT returns without a value, which a lambda that returns the atlas cannot do.
const GlyphAtlas& Atlas() {
    static const GlyphAtlas atlas = [] {
        GlyphAtlas baked;
        EXPECT_TRUE(baked.Bake()) << baked.error();
        return baked;
    }();
    return atlas;
}

UiDrawList Collected() {
    // The tests run no engine frames, so the layout has to be brought up to date here before the
    // rectangles are read.
    UISystem::RefreshLayout();
    UiDrawList list;
    CollectUi(list, Atlas(), FontStyle::Regular);
    return list;
}

TEST(UiCollectTest, ImagesAndLabelsDrawInUiOrderFadedByTheirGroups) {
    uitest::UiTestScene scene;
    Image* panel = scene.Box("Panel", {200, 100});
    panel->sprite = std::make_shared<Sprite>("panel", 8, 8);
    panel->color = Color(1, 0, 0, 0.8f);
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // As a child of the panel, the label is faded by the panel's group, but it does not take on
    // the alpha of the panel's own colour.
    RectTransform* labelRect = scene.Element("Label", &panel->transform(), {200, 100});
    Text* label = labelRect->gameObject().AddComponent<Text>();
    label->text = "H<color=#00FF00>i</color>";
    label->alignment = TextAnchor::MiddleCenter;
    scene.Box("After", {10, 10}, {300, 0});
    scene.Box("Hidden", {10, 10})->gameObject().SetActive(false);
    scene.Box("Clear", {10, 10})->color = Color(1, 1, 1, 0);

    const UiDrawList list = Collected();
    // Panel, label and the box after them. The hidden box and the fully clear one add nothing.
    ASSERT_EQ(list.batches().size(), 3u);
    const UiBatch& panelBatch = list.batches()[0];
    EXPECT_EQ(panelBatch.texture, UiTexture::Sprite);
    EXPECT_EQ(panelBatch.sprite, panel->sprite);
    ASSERT_EQ(panelBatch.count, 6u);
    // The canvas maps 1:1 onto a 720 x 1280 screen: the panel sits around (360, 640).
    const UiVertex& bottomLeft = list.vertices()[0];
    const UiVertex& topRight = list.vertices()[2];
    EXPECT_EQ(bottomLeft.position, Vector2(260, 590));
    EXPECT_EQ(bottomLeft.uv, Vector2(0, 0));
    EXPECT_EQ(topRight.position, Vector2(460, 690));
    EXPECT_EQ(topRight.uv, Vector2(1, 1));
    // Colour alpha times group alpha: 0.8 * 0.5 = 0.4. The label's white text gets 1 * 0.5 = 0.5
    // below.
    EXPECT_FLOAT_EQ(bottomLeft.color.a, 0.4f);

    const UiBatch& glyphs = list.batches()[1];
    EXPECT_EQ(glyphs.texture, UiTexture::Glyphs);
    // Two glyphs of six vertices: the colour tag is consumed as markup, not drawn.
    ASSERT_EQ(glyphs.count, 12u);
    const UiVertex& h = list.vertices()[glyphs.first];
    const UiVertex& i = list.vertices()[glyphs.first + 6];
    EXPECT_EQ(h.color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(i.color, Color(0, 1, 0, 0.5f));
    // Centred in the label's box.
    for (std::size_t k = glyphs.first; k < glyphs.first + glyphs.count; ++k) {
        const Vector2 p = list.vertices()[k].position;
        EXPECT_GT(p.x, 330);
        EXPECT_LT(p.x, 390);
        EXPECT_GT(p.y, 615);
        EXPECT_LT(p.y, 665);
    }

    EXPECT_EQ(list.batches()[2].texture, UiTexture::White);
    // Centre 360 + 300 less half the width of 10 gives 655; 640 - 5 gives 635.
    EXPECT_EQ(list.vertices()[list.batches()[2].first].position, Vector2(655, 635));
}

TEST(UiCollectTest, ABiggerScreenScalesTheCanvasAndFillsCutTheSprite) {
    uitest::UiTestScene scene;
    Screen::SetSize(1440, 2560);
    Image* bar = scene.Box("Bar", {200, 20});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    Image* clock = scene.Box("Clock", {100, 100}, {0, 200});
    clock->type = ImageType::Filled;
    clock->fillMethod = FillMethod::Radial360;
    clock->fillAmount = 0.5f;
    Image* empty = scene.Box("Empty", {100, 100});
    empty->type = ImageType::Filled;
    empty->fillMethod = FillMethod::Radial360;
    empty->fillAmount = 0;

    const UiDrawList list = Collected();
    ASSERT_EQ(list.batches().size(), 1u);  // every one plain white, so one batch
    const std::vector<UiVertex>& v = list.vertices();
    // Canvas pixels are two screen pixels: the bar's left quarter spans 50 canvas pixels.
    EXPECT_EQ(v[0].position, Vector2(720 - 200, 1280 - 20));
    EXPECT_EQ(v[2].position, Vector2(720 - 100, 1280 + 20));
    EXPECT_EQ(v[2].uv, Vector2(0.25f, 1));
    // Half a turn from the bottom, clockwise: centre, bottom, two left corners, top.
    EXPECT_EQ(v.size(), 6u + 9u);
    // The clock follows the bar's six vertices. Its centre is 200 canvas pixels up, so 1280 + 400
    // = 1680, and its lower edge is 100 screen pixels below that. Five outline points make a fan
    // of three triangles, hence nine vertices.
    EXPECT_EQ(v[6].position, Vector2(720, 1680));
    EXPECT_EQ(v[7].position, Vector2(720, 1580));
    EXPECT_NEAR(v[7].uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v[7].uv.y, 0, 1e-5f);
}

TEST(RadialFillOutlineTest, TheRimFollowsTheSweepAroundTheCorners) {
    const Rect square(-1, -1, 2, 2);
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> outline;
    };
    // Origins 0 to 3 start at the middle of the bottom, right, top and left edges. An outline
    // lists the centre, the start, the corners passed and the end. A sweep that ends on a corner
    // lists it once, as the eighth of a turn does; 1.5 is held to one full turn, which comes back
    // to its start; 0 gives no points.
    const Case cases[] = {
        {0, true, 0.25f, {{0, 0}, {0, -1}, {-1, -1}, {-1, 0}}},
        {0, false, 0.25f, {{0, 0}, {0, -1}, {1, -1}, {1, 0}}},
        {2, false, 0.5f, {{0, 0}, {0, 1}, {-1, 1}, {-1, -1}, {0, -1}}},
        {1, true, 0.125f, {{0, 0}, {1, 0}, {1, -1}}},
        {3, true, 1.5f, {{0, 0}, {-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 0}}},
        {0, true, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2> outline =
            RadialFillOutline(square, c.origin, c.clockwise, c.amount);
        ASSERT_EQ(outline.size(), c.outline.size()) << c.origin << " " << c.amount;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_NEAR(outline[i].x, c.outline[i].x, 1e-5f) << c.origin << " " << i;
            EXPECT_NEAR(outline[i].y, c.outline[i].y, 1e-5f) << c.origin << " " << i;
        }
    }
    // On a wide rectangle an eighth of a turn from the right ends on the right edge.
    const std::vector<Vector2> wide = RadialFillOutline(Rect(0, 0, 4, 2), 1, false, 0.125f);
    // The angle is a true 45 degrees, not stretched with the rectangle: from the centre (2, 1) the
    // ray rises 1 to the top edge and so moves 1 to the right, reaching (3, 2) and not the corner
    // (4, 2).
    EXPECT_NEAR(wide.back().x, 3, 1e-5f);
    EXPECT_NEAR(wide.back().y, 2, 1e-5f);
}

}  // namespace
}  // namespace engine
