/*
 * Keeps one GL texture per sprite, found by the sprite's address. Get makes, refreshes or reuses
 * the texture and stamps it with the current frame number; EndFrame sweeps out old entries and
 * then advances that number. The GL context must still be current when the cache is destroyed.
 */
#include "engine/render/gl/GlSpriteCache.h"

#include "engine/ui/Sprite.h"

namespace engine {

GlSpriteCache::~GlSpriteCache() {
    for (auto& [key, entry] : entries_) {
        glDeleteTextures(1, &entry.texture);
    }
}

void GlSpriteCache::Upload(const Sprite& sprite, Entry& entry) {
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sprite rows run bottom to top, which is where GL puts texture row 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width(), sprite.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprite.pixels().data());
    entry.version = sprite.version();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint GlSpriteCache::Get(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) {
        return 0;
    }
    auto it = entries_.find(sprite.get());
    // A new sprite can be given the address of a dead one. The weak pointer then no longer locks
    // to the same object, so the old texture is dropped instead of being shown for the newcomer.
    if (it != entries_.end() && it->second.source.lock() != sprite) {
        glDeleteTextures(1, &it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        entry.source = sprite;
        Upload(*sprite, entry);
        it = entries_.emplace(sprite.get(), entry).first;
    } else if (it->second.version != sprite->version()) {
        Upload(*sprite, it->second);
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void GlSpriteCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A texture last drawn in frame 10 survives the sweep of frame 310 (300 is not above
        // kKeepFrames) and goes in that of frame 311.
        if (it->second.source.expired() || frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
