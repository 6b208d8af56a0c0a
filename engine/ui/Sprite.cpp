/*
 * Holds RGBA8 pixels in one buffer, row after row, and puts off painting a deferred sprite until
 * its pixels are needed. A stored painter marks the sprite as unpainted, and its buffer is empty
 * meanwhile. Reads and single-pixel writes run the painter first, while full replacements drop it,
 * so the buffer has its full size before it is indexed. The sprite library at the end is one
 * shared map from name to sprite.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds instead of cutting off, so 0.5 becomes 127.5 and then 128. Clamping first keeps the
// result within a byte.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// ByteCount() reads width_ and height_, so the class must declare both before pixels_: members are
// initialised in order of declaration.
Sprite::Sprite(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(ByteCount(), 0) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height,
                                       const std::function<Color(int x, int y)>& pixel) {
    auto sprite = std::make_shared<Sprite>(std::move(name), width, height);
    sprite->Fill(pixel);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::CreateDeferred(std::string name, int width, int height,
                                               std::function<void(Sprite&)> paint) {
    auto sprite = std::make_shared<Sprite>(std::move(name), width, height);
    if (paint) {
        // The transparent buffer is made when the painting starts, not before.
        sprite->pixels_.clear();
        sprite->pixels_.shrink_to_fit();
        sprite->painter_ = std::move(paint);
    }
    return sprite;
}

void Sprite::EnsurePainted() const {
    if (!painter_) {
        return;
    }
    // Taken out first, so that the painter's own Fill or SetPixels does not start it again.
    const std::function<void(Sprite&)> paint = std::move(painter_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    painter_ = nullptr;
    pixels_.assign(ByteCount(), 0);
    // Every sprite is made non-const (Create, CreateDeferred), so this one may be changed.
    Sprite& self = const_cast<Sprite&>(*this);
    const std::uint64_t version = version_;
    paint(self);
    self.version_ = version;
}

void Sprite::SkipPainting() {
    if (painter_) {
        painter_ = nullptr;
        // The buffer was empty while the painter waited; Fill indexes it straight after this call
        // and needs it at full size.
        pixels_.assign(ByteCount(), 0);
    }
}

std::size_t Sprite::ByteCount() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
}

// In a sprite 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
std::size_t Sprite::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           4;
}

Color Sprite::GetPixel(int x, int y) const {
    // Tested before painting, so a read outside the sprite does not set off a waiting painter.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    EnsurePainted();
    const std::uint8_t* p = &pixels_[Offset(x, y)];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Sprite::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    EnsurePainted();
    std::uint8_t* p = &pixels_[Offset(x, y)];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++version_;
}

void Sprite::Fill(const std::function<Color(int x, int y)>& pixel) {
    SkipPainting();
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
    // Tested before the painter is dropped, so a refused buffer leaves a deferred sprite still
    // waiting to be painted.
    if (rgba.size() != ByteCount()) {
        return false;
    }
    SkipPainting();
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

void SpriteLibrary::Register(std::shared_ptr<Sprite> sprite) {
    if (sprite) {
        // std::move is only a cast here; the pointer is emptied by the assignment itself, after
        // the name has been used as the key.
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
