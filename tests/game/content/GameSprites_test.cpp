#include "game/content/GameSprites.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/content/LevelDesigns.h"

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpriteLibrary;

// Pixel at a point given in fractions of the sprite's size (y up).
Color At(const Sprite& sprite, float fx, float fy) {
    return sprite.GetPixel(static_cast<int>(fx * sprite.width()),
                           static_cast<int>(fy * sprite.height()));
}

std::vector<float> Alphas(const Sprite& sprite) {
    std::vector<float> alphas;
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            alphas.push_back(sprite.GetPixel(x, y).a);
        }
    }
    return alphas;
}

}  // namespace

TEST(GameSprites, RegistersEveryNamedSpriteAtItsSize) {
    SpriteLibrary::Clear();
    RegisterGameSprites();
    struct Expected {
        const char* name;
        int width, height;
    };
    const Expected expected[] = {
        {"ui/panel", 64, 64},
        {"ui/button", 64, 64},
        {"ui/circle", 128, 128},
        {"icon/sound_on", 128, 128},
        {"icon/sound_off", 128, 128},
        {"icon/vibration_on", 128, 128},
        {"icon/vibration_off", 128, 128},
        {"icon/settings", 128, 128},
        {"icon/coin", 128, 128},
        {"icon/star", 128, 128},
        {"icon/star_empty", 128, 128},
        {"icon/skull", 128, 128},
        {"icon/arrow", 128, 128},
        {"icon/restart", 128, 128},
        {"icon/check", 128, 128},
        {"fx/coin_particle", 64, 64},
        {"fx/sparkle", 64, 64},
        {"flag/0", 96, 64},
        {"flag/9", 96, 64},
        {"block/0/0", 128, 128},
        {"block/9/9", 128, 128},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        std::shared_ptr<Sprite> sprite = SpriteLibrary::Find(e.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name(), e.name);
        EXPECT_EQ(sprite->width(), e.width);
        EXPECT_EQ(sprite->height(), e.height);
    }
    for (std::size_t level = 0; level < LevelDesigns().size(); ++level) {
        for (std::size_t block = 0; block < LevelDesigns()[level].blocks.size(); ++block) {
            EXPECT_NE(
                SpriteLibrary::Find("block/" + std::to_string(level) + "/" + std::to_string(block)),
                nullptr);
        }
    }
    EXPECT_EQ(SpriteLibrary::Find("flag/10"), nullptr);
    SpriteLibrary::Clear();
}

// A copy-paste slip in the recipes would give two names the same picture.
TEST(GameSprites, EveryIconAndFlagIsItsOwnPicture) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const std::string& name : IconSpriteNames()) {
        sprites.push_back(MakeIconSprite(name));
    }
    for (int flag = 0; flag < kFlagCount; ++flag) {
        sprites.push_back(MakeFlagSprite(flag));
    }
    for (std::size_t a = 0; a < sprites.size(); ++a) {
        for (std::size_t b = a + 1; b < sprites.size(); ++b) {
            EXPECT_NE(sprites[a]->pixels(), sprites[b]->pixels())
                << sprites[a]->name() << " and " << sprites[b]->name();
        }
    }
    EXPECT_THROW(MakeIconSprite("icon/teapot"), std::invalid_argument);
    EXPECT_THROW(MakeFlagSprite(kFlagCount), std::out_of_range);
    EXPECT_THROW(MakeFlagSprite(-1), std::out_of_range);
}

TEST(GameSprites, EdgesAreSmoothAndNeverFringeDark) {
    std::shared_ptr<Sprite> circle = MakeIconSprite("ui/circle");
    EXPECT_FLOAT_EQ(At(*circle, 0.5f, 0.5f).a, 1.0f);
    EXPECT_FLOAT_EQ(At(*circle, 0.02f, 0.02f).a, 0.0f);
    int partial = 0;
    for (float alpha : Alphas(*circle)) {
        partial += alpha > 0.05f && alpha < 0.95f ? 1 : 0;
    }
    // Roughly one ring of blended pixels round the rim.
    EXPECT_GT(partial, 200);
    // Just outside the rim on the diagonal: clear, but white underneath, so filtering the
    // texture never blends in black.
    const int x = static_cast<int>(64 - 64 / std::sqrt(2.0f)) - 1;
    const Color outside = circle->GetPixel(x, x);
    EXPECT_FLOAT_EQ(outside.a, 0.0f);
    EXPECT_GT(outside.r + outside.g + outside.b, 2.9f);
}

// The filled star pops in over the empty one, so both must have the same outline.
TEST(GameSprites, FilledAndEmptyStarsShareTheirOutline) {
    std::shared_ptr<Sprite> star = MakeIconSprite("icon/star");
    std::shared_ptr<Sprite> empty = MakeIconSprite("icon/star_empty");
    EXPECT_EQ(Alphas(*star), Alphas(*empty));
    const Color gold = At(*star, 0.5f, 0.5f), grey = At(*empty, 0.5f, 0.5f);
    EXPECT_GT(gold.r - gold.b, 0.5f);
    EXPECT_LT(std::fabs(grey.r - grey.b), 0.25f);
}

// Images stretch the panel; its middle rows and columns must all look alike so only the
// corners carry the rounding.
TEST(GameSprites, PanelMiddleIsUniformBeyondItsBorder) {
    std::shared_ptr<Sprite> panel = MakeIconSprite("ui/panel");
    for (int i = kPanelBorder; i < panel->width() - kPanelBorder; ++i) {
        for (int j = 0; j < panel->height(); ++j) {
            EXPECT_EQ(panel->GetPixel(i, j), panel->GetPixel(kPanelBorder, j)) << i << "," << j;
            EXPECT_EQ(panel->GetPixel(j, i), panel->GetPixel(j, kPanelBorder)) << j << "," << i;
        }
    }
    EXPECT_FLOAT_EQ(panel->GetPixel(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(panel->GetPixel(32, 0).a, 1.0f);
}

TEST(GameSprites, FlagsFillTheirClothWithRoundedCorners) {
    for (int flag = 0; flag < kFlagCount; ++flag) {
        SCOPED_TRACE(flag);
        std::shared_ptr<Sprite> sprite = MakeFlagSprite(flag);
        EXPECT_EQ(sprite->name(), "flag/" + std::to_string(flag));
        EXPECT_FLOAT_EQ(sprite->GetPixel(0, 0).a, 0.0f);
        EXPECT_FLOAT_EQ(sprite->GetPixel(kFlagWidth - 1, kFlagHeight - 1).a, 0.0f);
        for (float fx : {0.1f, 0.5f, 0.9f}) {
            for (float fy : {0.1f, 0.5f, 0.9f}) {
                EXPECT_FLOAT_EQ(At(*sprite, fx, fy).a, 1.0f);
            }
        }
    }
}

TEST(GameSprites, ShapeIconsDrawHigherRowsHigherAndColumnsToTheRight) {
    // An L: origin, one row further away (drawn above it), one column to the right.
    const std::vector<GridPosition> corner{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Color orange = Color::FromBytes(230, 159, 0);
    std::shared_ptr<Sprite> icon = MakeShapeIcon("block/test", corner, orange);
    EXPECT_EQ(icon->name(), "block/test");
    EXPECT_EQ(icon->width(), kIconSize);
    EXPECT_FLOAT_EQ(At(*icon, 0.3f, 0.3f).a, 1.0f);  // origin: bottom left
    EXPECT_FLOAT_EQ(At(*icon, 0.3f, 0.7f).a, 1.0f);  // row 1: top left
    EXPECT_FLOAT_EQ(At(*icon, 0.7f, 0.3f).a, 1.0f);  // column 1: bottom right
    EXPECT_FLOAT_EQ(At(*icon, 0.7f, 0.7f).a, 0.0f);  // no cell there
    EXPECT_FLOAT_EQ(At(*icon, 0.5f, 0.3f).a, 0.0f);  // the gap between two squares
    const Color middle = At(*icon, 0.3f, 0.3f);
    EXPECT_NEAR(middle.r, orange.r, 0.1f);
    EXPECT_NEAR(middle.g, orange.g, 0.1f);
    EXPECT_NEAR(middle.b, orange.b, 0.1f);

    // Negative offsets and a lone cell are fitted into the icon all the same.
    std::shared_ptr<Sprite> leftward = MakeShapeIcon("a", {{0, 0, 0}, {1, -1, 0}}, orange);
    EXPECT_FLOAT_EQ(At(*leftward, 0.7f, 0.3f).a, 1.0f);
    EXPECT_FLOAT_EQ(At(*leftward, 0.3f, 0.7f).a, 1.0f);
    EXPECT_FLOAT_EQ(At(*leftward, 0.3f, 0.3f).a, 0.0f);
    std::shared_ptr<Sprite> single = MakeShapeIcon("b", {{0, 0, 0}}, orange);
    EXPECT_FLOAT_EQ(At(*single, 0.5f, 0.5f).a, 1.0f);
    std::shared_ptr<Sprite> none = MakeShapeIcon("c", {}, orange);
    EXPECT_FLOAT_EQ(At(*none, 0.5f, 0.5f).a, 0.0f);
}
