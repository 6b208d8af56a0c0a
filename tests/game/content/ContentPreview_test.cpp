// Writes contact sheets of the game's sprites and models under the build folder, so the art can
// be looked at after a change. Each sprite sits on a light and a dark square and is shown tinted
// as well, the way images in the game use the white ones; each model is drawn lit from above,
// with back faces dropped, so a face wound the wrong way shows as a hole. The sounds are written
// as WAV files to listen to.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/content/GameMeshes.h"
#include "game/content/GameSounds.h"
#include "game/content/GameSprites.h"
#include "game/content/LevelDesigns.h"

namespace {

// Side of one square slot in pixels. Put centres a sprite in it, so one 128 pixels wide gets a
// margin of 4 on each side.
constexpr int kTile = 136;

// An RGB image divided into equal slots, numbered left to right and then top to bottom. The bytes
// are packed row by row without padding, which is why the PNG writer is given a stride of width *
// 3. The buffer starts zeroed, so a slot that is not drawn stays black.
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
        // With 8 columns, slot 10 is column 2 of row 1, so its corner is at (272, 136).
        const int left = (slot % columns) * kTile, top = (slot / columns) * kTile;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                // Over the margin these coordinates fall outside the sprite: for a width of 128,
                // sx runs from -4 to 131. GetPixel has to accept that.
                const int sx = x - (kTile - sprite.width()) / 2;
                const int sy = (kTile - 1 - y) - (kTile - sprite.height()) / 2;
                const engine::Color c = sprite.GetPixel(sx, sy);
                unsigned char* out =
                    &rgb[(static_cast<std::size_t>(top + y) * width() + left + x) * 3];
                // The tint scales the colour channels only; its alpha is not used.
                const float channels[3] = {c.r * tint.r, c.g * tint.g, c.b * tint.b};
                const float under[3] = {background.r, background.g, background.b};
                for (int k = 0; k < 3; ++k) {
                    // Blends with straight alpha, so the sprite's colours must not be
                    // premultiplied.
                    const float v = channels[k] * c.a + under[k] * (1.0f - c.a);
                    // The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 becomes
                    // 128 rather than 127.
                    out[k] = static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                }
            }
        }
    }

    // A small flat-shaded rasteriser: orthographic, looking down at the model from the front
    // right, fitted to the model's bounds.
    void Draw(int slot, const engine::Mesh& mesh, engine::Color background) {
        using engine::Vector3;
        const int left = (slot % columns) * kTile, top = (slot / columns) * kTile;
        // Points from the viewer into the scene. Together with right and up it forms the unit axes
        // of the view, so a larger dot product with look means farther away.
        const Vector3 look = glm::normalize(Vector3(-0.5f, -0.55f, 0.8f));
        const Vector3 right = glm::normalize(glm::cross(Vector3(0, 1, 0), look));
        const Vector3 up = glm::cross(look, right);
        const Vector3 light = glm::normalize(Vector3(-0.3f, 1.0f, -0.5f));
        auto [low, high] = mesh.Bounds();
        const Vector3 middle = (low + high) * 0.5f;
        // The diagonal of the bounds takes 80% of the slot. No vertex can then land more than 54.4
        // pixels from the slot's centre, whatever the view direction.
        const float scale = 0.8f * kTile / glm::length(high - low);
        // Nearest depth so far for each pixel of this slot, starting beyond the reach of a model.
        std::vector<float> depth(kTile * kTile, 1e30f);
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                Set(left + x, top + y, background);
            }
        }
        // Gives x and y in pixels within the slot, with y negated because image rows run down. The
        // z value stays in model units and serves only for depth comparison.
        const auto project = [&](const Vector3& p) {
            const Vector3 q = p - middle;
            return Vector3(kTile * 0.5f + glm::dot(q, right) * scale,
                           kTile * 0.5f - glm::dot(q, up) * scale, glm::dot(q, look));
        };
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const std::uint32_t ids[3] = {mesh.indices[i], mesh.indices[i + 1],
                                          mesh.indices[i + 2]};
            const Vector3 a = mesh.vertices[ids[0]], b = mesh.vertices[ids[1]],
                          c = mesh.vertices[ids[2]];
            // The cross product is the side the winding faces. If it points along the view, or is
            // edge-on, the triangle is dropped.
            if (glm::dot(glm::cross(b - a, c - a), look) >= 0) {
                continue;
            }
            const Vector3 pa = project(a), pb = project(b), pc = project(c);
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
            // A sliver with almost no area on screen would make the divisions by area below blow
            // up.
            if (std::fabs(area) < 1e-6f) {
                continue;
            }
            // The pixel box around the triangle, clipped to the slot so that nothing spills into a
            // neighbouring one.
            const int x0 = std::max(0, static_cast<int>(std::min({pa.x, pb.x, pc.x})));
            const int x1 = std::min(kTile - 1, static_cast<int>(std::max({pa.x, pb.x, pc.x})) + 1);
            const int y0 = std::max(0, static_cast<int>(std::min({pa.y, pb.y, pc.y})));
            const int y1 = std::min(kTile - 1, static_cast<int>(std::max({pa.y, pb.y, pc.y})) + 1);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Barycentric weights: w0 is 1 at corner a and 0 along the opposite edge.
                    // Dividing by the signed area makes them positive inside the triangle
                    // whichever way it winds on screen.
                    const float w0 = ((pb.x - px) * (pc.y - py) - (pc.x - px) * (pb.y - py)) / area;
                    const float w1 = ((pc.x - px) * (pa.y - py) - (pa.x - px) * (pc.y - py)) / area;
                    const float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) {
                        continue;
                    }
                    // Plain linear blending is exact here because the projection has no
                    // perspective.
                    const float z = w0 * pa.z + w1 * pb.z + w2 * pc.z;
                    float& stored = depth[static_cast<std::size_t>(y) * kTile + x];
                    if (z >= stored) {
                        continue;
                    }
                    stored = z;
                    // Blending unit normals shortens them, so the result is normalised again
                    // before lighting.
                    const Vector3 n =
                        glm::normalize(w0 * mesh.normals[ids[0]] + w1 * mesh.normals[ids[1]] +
                                       w2 * mesh.normals[ids[2]]);
                    // Vertex colours are optional and fall back to white. The first corner's
                    // colour is used for the whole triangle.
                    const engine::Color tint =
                        mesh.colors.empty() ? engine::Color::White() : mesh.colors[ids[0]];
                    // The 0.3 floor keeps faces turned away from the light visible; a face
                    // straight towards it reaches 1.
                    const float lit = 0.3f + 0.7f * std::max(0.0f, glm::dot(n, light));
                    Set(left + x, top + y,
                        engine::Color(tint.r * lit * 0.9f, tint.g * lit * 0.9f, tint.b * lit, 1));
                }
            }
        }
    }

    // Overwrites one pixel and ignores alpha. Coordinates count from the sheet's top left, not the
    // slot's, and must lie within the sheet.
    void Set(int x, int y, engine::Color c) {
        unsigned char* out = &rgb[(static_cast<std::size_t>(y) * width() + x) * 3];
        out[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

// Resolves the running test binary through Linux's /proc, so the output lands beside it whatever
// the working directory. An existing folder is kept.
std::filesystem::path PreviewFolder() {
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content_preview";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

TEST(ContentPreview, WritesAContactSheetOfEverySprite) {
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
    // Rounds up, so 17 sprites take 3 rows of 8.
    const int rowsPerPass = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    Sheet sheet(columns, rowsPerPass * 3);
    const engine::Color light(0.86f, 0.88f, 0.92f), dark(0.14f, 0.16f, 0.26f);
    const engine::Color tint = engine::Color::FromBytes(86, 180, 233);
    // Each sprite is drawn three times, in three bands of rowsPerPass rows. With 3 rows per band,
    // the copies of slot 0 are slots 24 and 48.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const int slot = static_cast<int>(i);
        sheet.Put(slot, *sprites[i], light, engine::Color::White());
        sheet.Put(slot + rowsPerPass * columns, *sprites[i], dark, engine::Color::White());
        sheet.Put(slot + 2 * rowsPerPass * columns, *sprites[i], dark, tint);
    }
    const std::string file = (PreviewFolder() / "sprites.png").string();
    ASSERT_NE(stbi_write_png(file.c_str(), sheet.width(), sheet.height(), 3, sheet.rgb.data(),
                             sheet.width() * 3),
              0);
    std::printf("sprite sheet: %s\n", file.c_str());
}

TEST(ContentPreview, WritesAContactSheetOfEveryModel) {
    const std::vector<std::string>& names = GameMeshNames();
    Sheet sheet(static_cast<int>(names.size()), 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        sheet.Draw(static_cast<int>(i), MakeGameMesh(names[i]), engine::Color(0.3f, 0.34f, 0.45f));
    }
    const std::string file = (PreviewFolder() / "models.png").string();
    ASSERT_NE(stbi_write_png(file.c_str(), sheet.width(), sheet.height(), 3, sheet.rgb.data(),
                             sheet.width() * 3),
              0);
    std::printf("model sheet: %s\n", file.c_str());
}

TEST(ContentPreview, WritesEverySoundAsAWaveFile) {
    for (const std::string& name : GameSoundNames()) {
        const engine::AudioClipPtr clip = MakeGameSound(name);
        std::ofstream out(PreviewFolder() / (name + ".wav"), std::ios::binary);
        // Writes the low byte first, as WAV requires, on a host of either byte order: 16 in four
        // bytes gives 16, 0, 0, 0.
        const auto put = [&out](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) {
                out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
            }
        };
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip->samples().size() * 2);
        out.write("RIFF", 4);
        // The size counts what follows this field: 8 bytes of tags, 4 of length, 16 of format,
        // then 8 for the data header, and the samples.
        put(36 + dataBytes, 4);
        out.write("WAVEfmt ", 8);
        put(16, 4);
        put(1, 2);  // integer samples
        put(1, 2);  // mono
        put(engine::kAudioSampleRate, 4);
        // Bytes per second, followed by bytes per sample frame and bits per sample. All three
        // follow from 16-bit mono and must change together.
        put(engine::kAudioSampleRate * 2, 4);
        put(2, 2);
        put(16, 2);
        out.write("data", 4);
        put(dataBytes, 4);
        for (float v : clip->samples()) {
            // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
            const long sample = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
            put(static_cast<std::uint32_t>(static_cast<std::int16_t>(sample)) & 0xFFFF, 2);
        }
        ASSERT_TRUE(out.good()) << name;
    }
}
