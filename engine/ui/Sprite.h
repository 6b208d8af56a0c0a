#pragma once
// Pictures that images show. The game draws its own sprites (no image files): it makes a sprite
// of a pixel size and fills its RGBA8 pixels, procedurally or from a buffer, then registers it
// by name so scene data can name it. Rows run bottom to top, matching screen coordinates.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite {
public:
    /// A fully transparent sprite; sizes below 1 become 1.
    Sprite(std::string name, int width, int height);

    /// A sprite whose every pixel comes from `pixel(x, y)`, x from the left, y from the bottom.
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height,
                                          const std::function<Color(int x, int y)>& pixel);
    /// A sprite painted the first time its pixels are read or changed: `paint` fills it (with
    /// Fill, SetPixels or SetPixel) once, unless Fill or SetPixels replaced them all before. Its
    /// name and size are known at once, so a run that never draws it never pays for it. Painting
    /// does not count as a change of version.
    static std::shared_ptr<Sprite> CreateDeferred(std::string name, int width, int height,
                                                  std::function<void(Sprite&)> paint);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    /// width * height * 4 bytes, RGBA, row 0 at the bottom.
    const std::vector<std::uint8_t>& pixels() const {
        EnsurePainted();
        return pixels_;
    }
    /// False while a deferred sprite waits for its first use.
    bool painted() const { return !painter_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void Fill(const std::function<Color(int x, int y)>& pixel);
    /// False (and nothing changes) when the buffer is not width * height * 4 bytes.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    /// Grows with every change of the pixels, so a renderer knows when to upload them again.
    std::uint64_t version() const { return version_; }

private:
    std::size_t Offset(int x, int y) const;
    std::size_t ByteCount() const;
    // Const because reading the pixels is what paints them; the sprite looks the same either way.
    void EnsurePainted() const;
    // For changes that replace every pixel: a painting still waiting is no longer wanted.
    void SkipPainting();

    std::string name_;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::function<void(Sprite&)> painter_;
    std::uint64_t version_ = 1;
};

/// Sprites by name, for scene data and data assets; filled by the game at start-up.
class SpriteLibrary {
public:
    /// Replaces a sprite of the same name.
    static void Register(std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<Sprite> Find(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<Sprite>>& Entries();
};

/// Scene data and data assets name a sprite by its name in the sprite library ("StarFilled");
/// null means no sprite. Declared beside the type so that every sprite field reads names rather
/// than data-asset paths.
template <>
struct Codec<std::shared_ptr<Sprite>> {
    static void Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx);
};

}  // namespace engine
