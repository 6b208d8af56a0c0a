#pragma once
// Metrics of one baked font: where each glyph's quad sits around the pen and where its picture
// lies in the atlas. Every length is in line heights (the distance from one baseline to the
// next is 1), so a layout multiplies by the font size in pixels.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

struct GlyphInfo {
    float advance = 0;
    /// The quad's corners relative to the pen on the baseline, y up. Empty for blank glyphs.
    Vector2 quadMin{0, 0}, quadMax{0, 0};
    /// Atlas coordinates of the quad's bottom-left and top-right corners.
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    bool visible() const { return quadMax.x > quadMin.x && quadMax.y > quadMin.y; }
};

class FontFace {
public:
    /// Height of the tallest glyphs above the baseline (a line's top is this far above it).
    float ascent = 0.8f;

    void Add(char32_t codepoint, const GlyphInfo& glyph) { glyphs_[codepoint] = glyph; }
    void AddKerning(char32_t left, char32_t right, float adjustment) {
        kerning_[Key(left, right)] = adjustment;
    }
    /// The glyph, or the font's stand-in ('?') for characters it lacks; null only when even
    /// that is missing.
    const GlyphInfo* Find(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
    /// Extra advance between a pair of neighbours (usually negative, often zero).
    float Kerning(char32_t left, char32_t right) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    static std::uint64_t Key(char32_t left, char32_t right) {
        return (static_cast<std::uint64_t>(left) << 32) | right;
    }
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
};

}  // namespace engine
