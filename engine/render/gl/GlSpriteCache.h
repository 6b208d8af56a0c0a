#pragma once
// GPU textures of sprites, made on first draw and kept by the sprite's identity; a texture is
// uploaded again when its sprite's pixels change, and freed once the sprite is gone or nothing
// has drawn it for a while.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace engine {

class Sprite;

class GlSpriteCache {
public:
    static constexpr long long kKeepFrames = 300;

    GlSpriteCache() = default;
    ~GlSpriteCache();
    GlSpriteCache(const GlSpriteCache&) = delete;
    GlSpriteCache& operator=(const GlSpriteCache&) = delete;

    /// The sprite's texture (uploaded now when missing or stale); 0 for no sprite.
    GLuint Get(const std::shared_ptr<Sprite>& sprite);
    /// Frees textures of sprites that are gone or long unused; call once a frame.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Sprite> source;
        GLuint texture = 0;
        std::uint64_t version = 0;
        long long lastUsed = 0;
    };
    static void Upload(const Sprite& sprite, Entry& entry);

    std::unordered_map<const Sprite*, Entry> entries_;
    long long frame_ = 0;
};

}  // namespace engine
