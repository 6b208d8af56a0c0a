// Writes every game sprite into one contact sheet under the build folder, so the art can be
// looked at after a change. Each sprite sits on a light and a dark square and is shown tinted
// as well, the way images in the game use the white ones.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/content/GameSprites.h"
#include "game/content/LevelDesigns.h"

namespace {

constexpr int kTile = 136;

// An RGB image, three bytes per pixel with the top row first, divided into square tiles. Slots
// count from left to right, then down.
struct Sheet {
    int columns, rows;
    std::vector<unsigned char> rgb;

    Sheet(int columns_, int rows_)
        : columns(columns_),
          rows(rows_),
          rgb(static_cast<std::size_t>(columns_) * kTile * rows_ * kTile * 3) {}

    int width() const { return columns * kTile; }
    int height() const { return rows * kTile; }

    // Sprite rows run bottom up; the image file's rows run top down.
    void Put(int slot, const engine::Sprite& sprite, engine::Color background, engine::Color tint) {
        // With 8 columns, slot 10 is column 2 of row 1, so left is 272 and top is 136.
        const int left = (slot % columns) * kTile, top = (slot / columns) * kTile;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                const int sx = x - (kTile - sprite.width()) / 2;
                // Centres the sprite and turns it upright: at 128 pixels high the margin is 4, so
                // image row 4 reads sprite row 127, its top. In the margins sx and sy lie outside
                // the sprite, so this relies on GetPixel accepting such coordinates.
                const int sy = (kTile - 1 - y) - (kTile - sprite.height()) / 2;
                const engine::Color c = sprite.GetPixel(sx, sy);
                unsigned char* out =
                    &rgb[(static_cast<std::size_t>(top + y) * width() + left + x) * 3];
                const float channels[3] = {c.r * tint.r, c.g * tint.g, c.b * tint.b};
                const float under[3] = {background.r, background.g, background.b};
                for (int k = 0; k < 3; ++k) {
                    // Straight alpha over an opaque background. The tint scales the colour only;
                    // its own alpha is not used.
                    const float v = channels[k] * c.a + under[k] * (1.0f - c.a);
                    // Adding a half rounds to the nearest byte, and the clamp keeps the result
                    // within 255.
                    out[k] = static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                }
            }
        }
    }
};

}  // namespace

TEST(SpritePreview, WritesAContactSheetOfEverySprite) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& name : IconSpriteNames()) {
        sprites.push_back(MakeIconSprite(name));
    }
    for (int flag = 0; flag < kFlagCount; ++flag) {
        sprites.push_back(MakeFlagSprite(flag));
    }
    const LevelDesign& last = LevelDesigns().back();
    for (std::size_t b = 0; b < last.blocks.size(); ++b) {
        sprites.push_back(MakeShapeIcon("block", last.blocks[b].cells, last.blocks[b].color));
    }
    const int columns = 8;
    // Rounds up so that a partly filled last row still counts: 20 sprites need 3 rows.
    const int rowsPerPass = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    Sheet sheet(columns, rowsPerPass * 3);
    const engine::Color light(0.86f, 0.88f, 0.92f), dark(0.14f, 0.16f, 0.26f);
    const engine::Color tint = engine::Color::FromBytes(86, 180, 233);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const int slot = static_cast<int>(i);
        sheet.Put(slot, *sprites[i], light, engine::Color::White());
        // Each pass starts on a fresh row, so a sprite keeps its column and its three versions
        // stand in line below each other.
        sheet.Put(slot + rowsPerPass * columns, *sprites[i], dark, engine::Color::White());
        sheet.Put(slot + 2 * rowsPerPass * columns, *sprites[i], dark, tint);
    }
    // Resolves to the folder of the running test binary, so the output does not depend on the
    // working directory. The /proc link exists on Linux.
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content_preview";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "sprites.png").string();
    // stb returns 0 on failure. The last argument is the byte length of a row, which has no
    // padding.
    ASSERT_NE(stbi_write_png(file.c_str(), sheet.width(), sheet.height(), 3, sheet.rgb.data(),
                             sheet.width() * 3),
              0);
    std::printf("sprite sheet: %s\n", file.c_str());
}
