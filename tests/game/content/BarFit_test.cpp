/*
 * Checks the button bar's layout twice: first the row rule as plain arithmetic, then the shipped
 * canvas built from the real assets. The second part creates the canvas and the buttons for each
 * window shape and button count, steps the world so the layout runs, and measures the resulting
 * screen rectangles. The rule's own verdict is compared with what is actually laid out.
 */
#include "game/content/BarFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/content/BarRows.h"
#include "game/content/GameContent.h"
#include "game/content/LevelDesigns.h"
#include "game/runtime/GameTypes.h"
#include "support/TestWorld.h"

namespace {

// The rule on its own: the fewest rows whose buttons keep the minimum size, shrunk to the row.
TEST(BarFit, TakesTheFewestRowsThatKeepButtonsLargeEnough) {
    const BarMetrics bar;  // a 700 px row, buttons of 120 with 16 between, at least 96, two rows
    struct Case {
        int buttons, rows, perRow;
        float size;
    };
    // Five buttons need 5 * 120 + 4 * 16 = 664 px and stay full size. Six need 800, so they shrink
    // by 700 / 800 to 105. Seven would need 936 and shrink to 89.7, under 96, so they take two
    // rows of at most four.
    for (Case c : {Case{1, 1, 1, 120}, Case{5, 1, 5, 120}, Case{6, 1, 6, 700.0f * 120 / 800},
                   Case{7, 2, 4, 120}, Case{12, 2, 6, 700.0f * 120 / 800}}) {
        SCOPED_TRACE(std::to_string(c.buttons) + " buttons");
        BarFit fit = FitBar(c.buttons, bar);
        EXPECT_TRUE(fit.fits);
        EXPECT_EQ(fit.rows, c.rows);
        EXPECT_EQ(fit.perRow, c.perRow);
        EXPECT_NEAR(fit.buttonSize(bar), c.size, 0.01f);
    }
    BarFit tooMany = FitBar(13, bar);
    EXPECT_FALSE(tooMany.fits) << "thirteen need a third row or buttons under 96 px";
    EXPECT_EQ(tooMany.rows, 2);
    // Seven per row; the gaps shrink by the same scale as the buttons, hence the factor on the 16.
    EXPECT_LE(7 * tooMany.buttonSize(bar) + 6 * 16 * tooMany.scale, 700.01f)
        << "even then the row is shrunk to its width";
}

// The shipped bar, built from the level canvas with as many buttons as each level offers and
// every count up to twelve: every button lies inside the bar and the screen, none overlaps
// another, and none is drawn under 96 canvas pixels.
class ShippedBarTest : public ::testing::Test {
protected:
    // Runs once for the suite, before any world is built, because loading the prefabs depends on
    // the registered types.
    static void SetUpTestSuite() {
        RegisterAllTypes();
        RegisterGameContent();
    }
    void TearDown() override { engine::Screen::SetSize(720, 1280); }

    static std::vector<int> Counts() {
        std::vector<int> counts;
        for (int n = 1; n <= 12; ++n) {
            counts.push_back(n);
        }
        for (const LevelDesign& level : LevelDesigns()) {
            // A level that offers more than twelve buttons is tested here too, so a design that
            // overfills the bar fails this test.
            counts.push_back(static_cast<int>(level.blocks.size()));
        }
        return counts;
    }
};

void ExpectButtonsInside(engine::GameObject& bar, const std::vector<engine::GameObject*>& buttons,
                         float canvasScale) {
    // Rectangles are in screen pixels; the half pixel allowed below absorbs rounding in the
    // layout.
    const engine::Rect barRect = bar.GetComponent<engine::RectTransform>()->screenRect();
    std::vector<engine::Rect> seen;
    for (engine::GameObject* button : buttons) {
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.xMin(), barRect.xMin() - 0.5f) << button->name;
        EXPECT_LE(r.xMax(), barRect.xMax() + 0.5f) << button->name;
        EXPECT_GE(r.yMin(), barRect.yMin() - 0.5f) << button->name;
        EXPECT_LE(r.yMax(), barRect.yMax() + 0.5f) << button->name;
        EXPECT_GE(r.xMin(), -0.5f);
        EXPECT_LE(r.xMax(), static_cast<float>(engine::Screen::width()) + 0.5f);
        // Dividing by the canvas scale turns screen pixels into canvas pixels: 144 px at scale 1.5
        // are 96.
        EXPECT_GE(r.width / canvasScale, 96.0f - 0.01f) << button->name;
        for (const engine::Rect& other : seen) {
            // Two rectangles are apart when a gap separates them on at least one axis. Comparing
            // only with earlier buttons covers each pair once.
            const bool apart = r.xMin() >= other.xMax() - 0.5f || other.xMin() >= r.xMax() - 0.5f ||
                               r.yMin() >= other.yMax() - 0.5f || other.yMin() >= r.yMax() - 0.5f;
            EXPECT_TRUE(apart) << button->name << " overlaps another button";
        }
        seen.push_back(r);
    }
}

TEST_F(ShippedBarTest, EveryCountFitsTheBarAtEveryWindowShape) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2400}, std::pair{960, 1280}}) {
        for (int count : Counts()) {
            SCOPED_TRACE(std::to_string(count) + " buttons at " + std::to_string(w) + "x" +
                         std::to_string(h));
            TestWorld world{TestWorldOptions{.assetRoot = CELLMATES_ASSETS_DIR}};
            // Set before the canvas is created, so that its scale and layout come from this window
            // shape.
            engine::Screen::SetSize(w, h);
            world.Add<engine::UISystem>();
            engine::GameObject* canvas = world.Instantiate("Level/Canvas");
            ASSERT_NE(canvas, nullptr);
            engine::GameObject* content = world.Find("Canvas/Bar/Content");
            ASSERT_NE(content, nullptr);
            std::vector<engine::GameObject*> buttons;
            for (int i = 0; i < count; ++i) {
                buttons.push_back(world.Instantiate("UI/BlockButton", &content->transform()));
            }
            // The layout has to run before the fit and the rectangles are read.
            world.Step(2);
            const BarFit& fit = content->GetComponent<BarRows>()->fit();
            EXPECT_TRUE(fit.fits);
            ExpectButtonsInside(*world.Find("Canvas/Bar"), buttons,
                                canvas->transform().localScale().x);
        }
    }
}

}  // namespace
