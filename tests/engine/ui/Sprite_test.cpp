/*
 * Checks how a sprite stores its pixels, when its version moves, and when a deferred painter runs.
 * The version rises on a real change of pixels but not on a refused buffer or on the deferred
 * painting itself. A painter waits for the first use of the pixels, and is dropped if the whole
 * image is replaced before that.
 */
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;

TEST(Sprite, HoldsProceduralPixelsBottomRowFirst) {
    auto sprite = engine::Sprite::Create(
        "gradient", 4, 2, [](int x, int y) { return Color::FromBytes(x * 60, y * 255, 0); });
    EXPECT_EQ(sprite->pixels().size(), 4u * 2u * 4u);
    // A byte sits at (y * width + x) * 4 + channel, so x 0, y 1, green is (1 * 4 + 0) * 4 + 1 =
    // 17.
    EXPECT_EQ(sprite->pixels()[4 * 4 + 1], 255);  // first pixel of the upper row: green
    EXPECT_EQ(sprite->GetPixel(3, 0), Color::FromBytes(180, 0, 0));
    // Reading outside the image gives the clear colour instead of failing.
    EXPECT_EQ(sprite->GetPixel(9, 9), Color::Clear());

    const auto version = sprite->version();
    EXPECT_FALSE(sprite->SetPixels(std::vector<std::uint8_t>(3, 0)));
    EXPECT_EQ(sprite->version(), version);
    // 32 bytes are 4 * 2 pixels of 4 channels, the one size this sprite accepts.
    EXPECT_TRUE(sprite->SetPixels(std::vector<std::uint8_t>(32, 255)));
    EXPECT_GT(sprite->version(), version);

    engine::SpriteLibrary::Register(sprite);
    EXPECT_EQ(engine::SpriteLibrary::Find("gradient"), sprite);
    EXPECT_EQ(engine::SpriteLibrary::Find("missing"), nullptr);
    // The library is shared by the whole process, so the entry is removed before other tests run.
    engine::SpriteLibrary::Clear();
}

TEST(Sprite, ADeferredSpriteIsPaintedOnceOnItsFirstUse) {
    int paintings = 0;
    auto sprite = engine::Sprite::CreateDeferred("later", 3, 2, [&](engine::Sprite& self) {
        ++paintings;
        // The painter writes through the same Fill that callers use, and this call must not start
        // the painting again.
        self.Fill([](int x, int y) { return Color::FromBytes(x * 100, y * 200, 7); });
    });
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    EXPECT_FALSE(sprite->painted());
    const auto version = sprite->version();
    EXPECT_EQ(paintings, 0);

    EXPECT_EQ(sprite->GetPixel(2, 1), Color::FromBytes(200, 200, 7));
    EXPECT_EQ(sprite->pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(paintings, 1);
    // The renderer reads the version beside the pixels: painting is no change to upload again.
    EXPECT_EQ(sprite->version(), version);

    sprite->SetPixel(0, 0, Color::White());
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(sprite->GetPixel(1, 0), Color::FromBytes(100, 0, 7));
    EXPECT_GT(sprite->version(), version);
}

TEST(Sprite, ADeferredSpriteChangedPixelByPixelIsPaintedFirst) {
    auto sprite = engine::Sprite::CreateDeferred(
        "dot", 2, 1, [](engine::Sprite& self) { self.SetPixel(1, 0, Color::FromBytes(9, 9, 9)); });
    // Writing one pixel must run the painter first, not cancel it, or pixel (1, 0) would never get
    // its colour.
    sprite->SetPixel(0, 0, Color::White());
    EXPECT_EQ(sprite->GetPixel(0, 0), Color::White());
    EXPECT_EQ(sprite->GetPixel(1, 0), Color::FromBytes(9, 9, 9));
}

TEST(Sprite, ReplacingEveryPixelCancelsAWaitingPainting) {
    int paintings = 0;
    const auto paint = [&](engine::Sprite& self) {
        ++paintings;
        self.Fill([](int, int) { return Color::White(); });
    };
    auto replaced = engine::Sprite::CreateDeferred("a", 2, 2, paint);
    EXPECT_TRUE(replaced->SetPixels(std::vector<std::uint8_t>(16, 3)));
    EXPECT_EQ(replaced->pixels()[0], 3);
    auto filled = engine::Sprite::CreateDeferred("b", 2, 2, paint);
    filled->Fill([](int, int) { return Color::Clear(); });
    // This read would run a painter that was still waiting and return white.
    EXPECT_EQ(filled->GetPixel(1, 1), Color::Clear());
    // A buffer of the wrong size changes nothing, so the painting still comes.
    auto refused = engine::Sprite::CreateDeferred("c", 2, 2, paint);
    EXPECT_FALSE(refused->SetPixels(std::vector<std::uint8_t>(5, 0)));
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(refused->GetPixel(0, 0), Color::White());
    EXPECT_EQ(paintings, 1);
}

}  // namespace
