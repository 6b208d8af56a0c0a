#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height,
                                       const std::function<Color(int x, int y)>& pixel) {
    auto sprite = std::make_shared<Sprite>(std::move(name), width, height);
    sprite->Fill(pixel);
    return sprite;
}

std::size_t Sprite::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           4;
}

Color Sprite::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    const std::uint8_t* p = &pixels_[Offset(x, y)];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Sprite::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = &pixels_[Offset(x, y)];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++version_;
}

void Sprite::Fill(const std::function<Color(int x, int y)>& pixel) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = pixel(x, y);
            std::uint8_t* p = &pixels_[Offset(x, y)];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    }
    ++version_;
}

bool Sprite::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        return false;
    }
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

void SpriteLibrary::Register(std::shared_ptr<Sprite> sprite) {
    if (sprite) {
        Entries()[sprite->name()] = std::move(sprite);
    }
}

std::shared_ptr<Sprite> SpriteLibrary::Find(const std::string& name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second;
}

void SpriteLibrary::Clear() {
    Entries().clear();
}

std::map<std::string, std::shared_ptr<Sprite>>& SpriteLibrary::Entries() {
    static std::map<std::string, std::shared_ptr<Sprite>> entries;
    return entries;
}

}  // namespace engine
