// The labels of the level canvas that must stay on one line, as shipped: money and prices with
// nine digits, the bonus beside the reward, the fill and the level label at their widest, each
// laid out as the renderer lays it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/UiCollect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/runtime/GameTypes.h"
#include "support/TestWorld.h"

namespace {

const engine::GlyphAtlas& Atlas() {
    static const engine::GlyphAtlas atlas = [] {
        engine::GlyphAtlas baked;
        EXPECT_TRUE(baked.Bake()) << baked.error();
        return baked;
    }();
    return atlas;
}

TEST(NumberLabels, TheWidestTextFitsOnOneLineInEveryMoneyPriceAndProgressLabel) {
    RegisterAllTypes();
    RegisterGameContent();
    TestWorld world{TestWorldOptions{.assetRoot = CELLMATES_ASSETS_DIR}};
    ASSERT_NE(world.Instantiate("Level/Canvas"), nullptr);
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"Canvas/InGame/Hud/Bank/Value", "999999999"},
        {"Canvas/InGame/Hud/LevelMoney/Value", "999999999"},
        {"Canvas/InGame/Hud/Upgrade 0/Cost", "999999999"},
        {"Canvas/InGame/Hud/Upgrade 1/Cost", "999999999"},
        {"Canvas/Win/Bank/Value", "999999999"},
        {"Canvas/Win/RewardSlot/RewardPanel/Label", "999999999"},
        // Words: a box tall enough for two lines must not take them as two.
        {"Canvas/Win/RewardSlot/RewardPanel/Bonus", "+ 99999999"},
        {"Canvas/InGame/Hud/Fill", "FILL 100 %"},
        {"Canvas/InGame/Hud/LevelLabel", "LEVEL 100/100"},
    };
    for (const auto& [path, number] : labels) {
        SCOPED_TRACE(path);
        engine::GameObject* object = world.Find(path);
        ASSERT_NE(object, nullptr);
        auto* text = object->GetComponent<engine::Text>();
        auto* rect = object->GetComponent<engine::RectTransform>();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(rect, nullptr);
        EXPECT_TRUE(text->bestFit) << "a number label must shrink to its box, not break";
        const std::vector<engine::TextSpan> spans = {{number, text->color}};
        const engine::FontFace& face = Atlas().face(engine::FontStyle::Bold);
        const engine::TextStyle style = engine::LabelStyle(*text, face, spans);
        const engine::TextLayoutResult layout = engine::LayoutText(face, spans, style);
        EXPECT_EQ(layout.lineCount, 1);
        EXPECT_FALSE(layout.splitWord);
        EXPECT_LE(layout.width, style.boxSize.x + 0.5f);
        EXPECT_GE(style.fontSize, 10.0f) << "still readable";
    }
}

}  // namespace
