#include "game/content/SpritePainter.h"

#include <gtest/gtest.h>

using paint::Color;
using paint::Vector2;

TEST(SpritePainter, EdgesBlendByTheShareOfThePixelTheyCover) {
    // White left of x = 0.5 on a 16 x 8 sprite (x runs to 2): the edge falls inside pixel 4 at
    // a quarter of its width, and pixels wholly on one side are solid or clear.
    auto sprite = paint::Render(
        "edge", 16, 8, [](Vector2 p) { return p.x < 0.53125f ? Color::White() : Color::Clear(); });
    EXPECT_EQ(sprite->width(), 16);
    EXPECT_EQ(sprite->height(), 8);
    for (int y = 0; y < 8; ++y) {
        EXPECT_FLOAT_EQ(sprite->GetPixel(3, y).a, 1.0f);
        EXPECT_NEAR(sprite->GetPixel(4, y).a, 0.25f, 1.0f / 255);
        EXPECT_FLOAT_EQ(sprite->GetPixel(5, y).a, 0.0f);
    }
    // The pixel on the edge keeps the pure colour; the clear pixel next to it borrows it.
    EXPECT_FLOAT_EQ(sprite->GetPixel(4, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(sprite->GetPixel(5, 0).g, 1.0f);
}

TEST(SpritePainter, LayersCompositeWithStraightAlpha) {
    const Color red(1, 0, 0, 1), halfBlue(0, 0, 1, 0.5f);
    const Color over = paint::Over(red, halfBlue);
    EXPECT_FLOAT_EQ(over.a, 1.0f);
    EXPECT_FLOAT_EQ(over.r, 0.5f);
    EXPECT_FLOAT_EQ(over.b, 0.5f);
    // Over something clear the colour stays pure, only the cover is partial.
    const Color alone = paint::Over(Color::Clear(), halfBlue);
    EXPECT_FLOAT_EQ(alone.b, 1.0f);
    EXPECT_FLOAT_EQ(alone.a, 0.5f);
    EXPECT_EQ(paint::Fill(red, 0.1f, halfBlue), red);
    EXPECT_EQ(paint::Erase(red, -0.1f), Color::Clear());
    EXPECT_EQ(paint::Shade(Color(0.5f, 0.8f, 0.2f, 0.4f), 2.0f), Color(1.0f, 1.0f, 0.4f, 0.4f));
}

// Rows are drawn on several threads; the result must not depend on how they were shared out.
TEST(SpritePainter, RenderingIsRepeatable) {
    const auto rings = [](Vector2 p) {
        const float r = glm::length(p - Vector2(0.6f, 0.5f));
        return std::fmod(r, 0.1f) < 0.05f ? Color(r, 0.5f, 1 - r, 1) : Color::Clear();
    };
    auto first = paint::Render("a", 120, 100, rings);
    auto second = paint::Render("b", 120, 100, rings);
    EXPECT_EQ(first->pixels(), second->pixels());
}

TEST(SpritePainter, GlyphsAreWhiteOverASoftDarkShadowBelow) {
    const auto dot = [](Vector2 p) { return glm::length(p - Vector2(0.5f, 0.5f)) - 0.2f; };
    auto sprite = paint::Render("glyph", 64, 64, paint::Glyph(dot));
    EXPECT_EQ(sprite->GetPixel(32, 32), Color::White());
    const Color below = sprite->GetPixel(32, 18);  // just under the dot, inside the shadow
    const Color above = sprite->GetPixel(32, 46);  // just over it
    EXPECT_GT(below.a, 0.2f);
    EXPECT_LT(below.r, 0.2f);
    EXPECT_LT(above.a, below.a);
    EXPECT_FLOAT_EQ(sprite->GetPixel(2, 2).a, 0.0f);
}
