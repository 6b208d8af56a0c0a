/*
 * Looks up glyph metrics and pair kerning, substituting '?' for a missing character and zero for
 * an unlisted pair.
 */
#include "engine/render/gl/FontFace.h"

namespace engine {

const GlyphInfo* FontFace::Find(char32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) {
        return &it->second;
    }
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) {
        return &it->second;
    }
    return nullptr;
}

float FontFace::Kerning(char32_t left, char32_t right) const {
    // Fonts without kerning skip the hash lookup for each pair.
    if (kerning_.empty()) {
        return 0;
    }
    auto it = kerning_.find(Key(left, right));
    return it == kerning_.end() ? 0.0f : it->second;
}

}  // namespace engine
