#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;

TEST(Sprite, HoldsProceduralPixelsBottomRowFirst) {
    auto sprite = engine::Sprite::Create(
        "gradient", 4, 2, [](int x, int y) { return Color::FromBytes(x * 60, y * 255, 0); });
    EXPECT_EQ(sprite->pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(sprite->pixels()[4 * 4 + 1], 255);  // first pixel of the upper row: green
    EXPECT_EQ(sprite->GetPixel(3, 0), Color::FromBytes(180, 0, 0));
    EXPECT_EQ(sprite->GetPixel(9, 9), Color::Clear());

    const auto version = sprite->version();
    EXPECT_FALSE(sprite->SetPixels(std::vector<std::uint8_t>(3, 0)));
    EXPECT_EQ(sprite->version(), version);
    EXPECT_TRUE(sprite->SetPixels(std::vector<std::uint8_t>(32, 255)));
    EXPECT_GT(sprite->version(), version);

    engine::SpriteLibrary::Register(sprite);
    EXPECT_EQ(engine::SpriteLibrary::Find("gradient"), sprite);
    EXPECT_EQ(engine::SpriteLibrary::Find("missing"), nullptr);
    engine::SpriteLibrary::Clear();
}

}  // namespace
